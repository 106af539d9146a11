/*
 * Checks how long a click handler stays connected to a button. ConnectClick takes either an owner
 * with a member function or a plain callable, and returns a connection that ends the registration
 * when it is disconnected or destroyed. An owner that is a component is watched as well, so its
 * handler goes quiet even while the connection lives on.
 */
#include "ui/widgets/WidgetTestSupport.h"

#include "engine/core/Component.h"
#include "ui/widgets/buttons/ConnectClick.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;
using widgets_test::WidgetTest;

namespace
{

// An owner that is not an engine::Object (a manager): it keeps its connection.
struct PlainOwner
{
    int clicks = 0;
    // As a member it is destroyed with the owner, which ends the registration before the pointer
    // to the owner can go stale.
    Connection click;
    void OnClick() { ++clicks; }
};

// An owner that is a component (a panel).
class ClickCounter : public Component
{
public:
    void OnClick() { ++*clicks; }
    // Points to a counter outside the component, so the count can still be read after the
    // component is destroyed.
    int* clicks = nullptr;
};

} // namespace

TEST_F(WidgetTest, AConnectedClickReachesItsHandlerUntilTheConnectionGoes)
{
    GameObject* canvas = MakeCanvas("Canvas");
    UIButton* button = MakeUIButton("Btn", canvas, {0, 0});
    PlainOwner owner;
    int lambdaClicks = 0;
    owner.click = ConnectClick(button, &owner, &PlainOwner::OnClick);
    Connection lambda = ConnectClick(button, [&lambdaClicks] { ++lambdaClicks; });

    Press(Screen({0, 0}));
    EXPECT_EQ(owner.clicks, 1);
    EXPECT_EQ(lambdaClicks, 1);

    lambda.Disconnect();
    // Runs the click directly, so the cooldown left by the press does not swallow it.
    button->OnSelfClick();
    EXPECT_EQ(owner.clicks, 2);
    EXPECT_EQ(lambdaClicks, 1);
}

TEST_F(WidgetTest, AMissingButtonGivesAnEmptyConnection)
{
    PlainOwner owner;
    owner.click = ConnectClick(nullptr, &owner, &PlainOwner::OnClick);
    EXPECT_FALSE(owner.click.Connected());
    EXPECT_FALSE(ConnectClick(nullptr, [] {}).Connected());
}

TEST_F(WidgetTest, AClickAfterItsOwnerIsGoneCallsNothing)
{
    GameObject* canvas = MakeCanvas("Canvas");
    UIButton* button = MakeUIButton("Btn", canvas, {0, 0});

    // The owner takes its connection with it.
    auto plain = std::make_unique<PlainOwner>();
    plain->click = ConnectClick(button, plain.get(), &PlainOwner::OnClick);
    plain.reset();

    // A component owner is watched even where its connection outlives it.
    int componentClicks = 0;
    GameObject* holder = GameObject::Create("Owner", canvas);
    auto* counter = holder->AddComponent<ClickCounter>();
    counter->clicks = &componentClicks;
    const Connection kept = ConnectClick(button, counter, &ClickCounter::OnClick);
    button->OnSelfClick();
    EXPECT_EQ(componentClicks, 1);
    GameObject::Destroy(holder);
    Backend().RunFrames(1);

    // The one registration left is the component's, because its connection is still held. The
    // click below reaches it but must not call the destroyed component.
    EXPECT_EQ(button->OnClickNotify.Count(), 1u) << "the plain owner's registration left with it";
    button->OnSelfClick();
    EXPECT_EQ(componentClicks, 1);
}

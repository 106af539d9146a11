#include "PanelTestFixture.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

namespace panels_test
{
namespace
{

// Counts the frame calls it gets.
class FrameCounter : public engine::Component
{
public:
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
    int updates = 0;
    int lates = 0;
};

// A closed panel is kept hidden for its next open; meanwhile nothing on it runs per frame, and
// it goes on once it is open again.
TEST_F(PanelTest, AHiddenPanelsComponentsGetNoFrameCalls)
{
    PlainTestPanel* panel = OpenAndWait<PlainTestPanel>();
    ASSERT_NE(panel, nullptr);
    engine::GameObject* view = panel->LiveView()->GetGameObject();
    auto* own = view->AddComponent<FrameCounter>();
    auto* deep = engine::GameObject::CreateUI("List", view)->AddComponent<FrameCounter>();
    RunFrames(3);
    ASSERT_GT(own->updates, 0);
    ASSERT_GT(deep->lates, 0);

    UiMgr().ClosePanel<PlainTestPanel>();
    RunFrames(1);
    ASSERT_FALSE(UiMgr().IsOpen(panel));
    ASSERT_TRUE(view->ActiveInHierarchy()) << "kept, not destroyed or deactivated";
    const int updates = own->updates;
    const int lates = deep->lates;
    RunFrames(10);
    EXPECT_EQ(own->updates, updates);
    EXPECT_EQ(deep->lates, lates);

    PlainTestPanel* again = OpenAndWait<PlainTestPanel>();
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->LiveView()->GetGameObject(), view) << "the kept view shows again";
    EXPECT_GT(own->updates, updates);
    EXPECT_GT(deep->lates, lates);
}

} // namespace
} // namespace panels_test

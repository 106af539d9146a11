#include "app/HubFixture.h"

#include "engine/core/Connection.h"
#include "engine/input/IInputSink.h"
#include "player/FightAttribution.h"
#include "player/SpInfo.h"
#include "player/UserMgr.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace hub_test
{
namespace
{

constexpr const char* Attributes = "Panel/AttributesViewCanvas/AttributesView/BattleAttributesContent/";
constexpr const char* Tabs = "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/";
constexpr int HoldFrames = 40;

// Every hold button of the hub, held for 40 frames: each repeat buys one level, the release and
// its click buy none, and the change the levels make is raised once, when the finger lifts.
class HubHoldButtonsTest : public HubFixture
{
protected:
    struct Case
    {
        const char* name;
        std::string button;
        // Makes the button buy: currency, the page and the selection it needs.
        std::function<void(HubHoldButtonsTest&)> prepare;
        // The levels the button buys, as they stand.
        std::function<int(UserMgr&)> levels;
        // Whether the change counted is the factor change (else the combat power's).
        bool factorChange;
    };

    void SetUp() override
    {
        HubFixture::SetUp();
        if (HasFatalFailure()) return;
        user = Get<UserMgr>();
        ASSERT_NE(user, nullptr);
    }

public:
    void OpenSpNode()
    {
        for (int level = 101; level <= 118; ++level)
            user->DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, level);
        TapOn("Panel/Bottom/ScrollViewMemuBtnGroup/HeroBtn");
        TapOn("Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Tabs/Btns/SpTabBtn");
        RunFrames(30);
        user->SetTalent(1.0e6);
        // The root node to its top, then the node it opens.
        TapOn(std::string(Tabs) + "SpTab/ContentView/Viewport/Content/SpItem0");
        TapOn(std::string(Tabs) + "SpTab/StrengthBtn");
        TapOn(std::string(Tabs) + "SpTab/ContentView/Viewport/Content/SpItem1");
        ASSERT_EQ(user->CurSelectedSpInfo(), user->AllSpInfos()[1].get());
    }

    void Hold(engine::GameObject& part)
    {
        const engine::Vector2 at = ScreenCentre(part);
        App().Backend().QueueTouch({0, engine::PointerPhase::Down, at});
        RunFrames(HoldFrames);
        App().Backend().QueueTouch({0, engine::PointerPhase::Up, at});
        RunFrames(TapFrames);
    }

    UserMgr* user = nullptr;
};

TEST_F(HubHoldButtonsTest, AHoldBuysOneLevelPerRepeatAndRaisesItsChangeOnce)
{
    const auto coins = [](HubHoldButtonsTest& t) { t.user->SetCoin(1.0e15); };
    const auto attribute = [](std::size_t row)
    { return [row](UserMgr& user) { return user.AllFightAttributions()[row]->Lv(); }; };
    const Case cases[] = {
        {"life row", std::string(Attributes) + "AttributeItem0/StrengthBtn", coins, attribute(0), false},
        {"attack row", std::string(Attributes) + "AttributeItem1/StrengthBtn", coins, attribute(1), false},
        {"talent", std::string(Tabs) + "SpTab/StrengthBtn", [](HubHoldButtonsTest& t) { t.OpenSpNode(); },
         [](UserMgr& user) { return user.AllSpInfos()[1]->CurCount(); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.prepare(*this);
        if (HasFatalFailure()) return;
        engine::GameObject* part = HubPart(c.button);
        ASSERT_NE(part, nullptr);
        UIButton* button = part->GetComponent<UIButton>();
        ASSERT_NE(button, nullptr);
        int repeats = 0;
        int changes = 0;
        engine::Connection counted = button->OnClickRefreshDataNotify.Connect(
            [&repeats](UIButton*, bool isPressing)
            {
                if (isPressing) ++repeats;
            });
        engine::Connection changed =
            c.factorChange ? user->OnFactorChangeEvent.Connect([&changes] { ++changes; })
                           : user->OnBattleChangeEvent.Connect([&changes](double) { ++changes; });
        const int before = c.levels(*user);
        Hold(*part);
        counted.Disconnect();
        changed.Disconnect();
        EXPECT_GE(repeats, 3);
        EXPECT_EQ(c.levels(*user) - before, repeats);
        EXPECT_EQ(changes, 1);
    }
}

} // namespace
} // namespace hub_test

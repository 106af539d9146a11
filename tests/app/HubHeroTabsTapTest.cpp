/*
 * Plays the hero page's relic, sp and trait tabs in the booted game and checks the effect on the
 * player's data, the tips and the screens opened. Set-up connects the listeners, passes the levels
 * that open the tabs and goes to the hero page; it starts counting factor changes last, so that
 * the unlocking stays out of the count. Each test then opens its tab, sets the currency it needs
 * and reads the outcome from balances, levels and ids.
 */
#include "app/HubFixture.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "engine/core/Connection.h"
#include "ui/widgets/buttons/UIButton.h"
#include "engine/core/Log.h"
#include "engine/input/IInputSink.h"
#include "hub/HubHeroTabs.h"
#include "player/RelicInfo.h"
#include "player/RelicItemInfo.h"
#include "player/SpInfo.h"
#include "player/TraitInfo.h"
#include "player/TraitItemInfo.h"
#include "player/UserMgr.h"
#include "screens/relic/RelicItemInfoPanel.h"
#include "screens/traits/TraitsGearPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hub_test
{
namespace
{

constexpr const char* HeroBtn = "Panel/Bottom/ScrollViewMemuBtnGroup/HeroBtn";
constexpr const char* TabBtns = "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Tabs/Btns/";
constexpr const char* Tabs = "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/";

// The hero page's relic, sp and trait tabs on the booted game, tapped as a player taps them;
// the features are opened by passing the main-line levels that unlock them.
class HubHeroTabsTapTest : public HubFixture
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base set-up leaves only that function, so the check after it is
        // needed to keep this one from going on with a game that is not ready.
        HubFixture::SetUp();
        if (HasFatalFailure()) return;
        // Replaces the earlier sink without forwarding to it. The lambda captures this fixture, so
        // the earlier sink has to be back in place before the fixture is destroyed.
        m_PreviousSink = engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view line)
            {
                if (level == engine::LogLevel::Error) errors.emplace_back(line);
            });
        m_Tips = LumoFrameWork::EventManager::TipEvent.Connect([this](const std::string& tip)
                                                               { tips.push_back(tip); });
        user = Get<UserMgr>();
        ASSERT_NE(user, nullptr);
        user->DispatchTaskEvent(GameEnum::TaskType::None, 0);
        // Raises one event per level from 101 to 118 in rising order, 18 in all, as if each had
        // just been passed.
        for (int level = 101; level <= 118; ++level)
            user->DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, level);
        TapOn(HeroBtn);
        ASSERT_EQ(HubView()->CurBottomBtnIndexIsPressing(), HubHeroTabs::HeroPageIndex);
        m_Factors = user->OnFactorChangeEvent.Connect([this] { ++factorChanges; });
    }

    void TearDown() override
    {
        // The handlers write into this fixture's members, so they are cut off before the base
        // tear-down, and nothing raised there can reach them.
        m_Factors.Disconnect();
        m_Tips.Disconnect();
        engine::Log::SetSink(m_PreviousSink);
        HubFixture::TearDown();
    }

    // One name gives both paths: "RelicTab" taps "RelicTabBtn" among the tab buttons and then
    // expects the content object "RelicTab" to be active.
    void OpenTab(const std::string& tab)
    {
        TapOn(std::string(TabBtns) + tab + "Btn");
        RunFrames(30);
        ASSERT_TRUE(HubPart(std::string(Tabs) + tab)->ActiveInHierarchy()) << tab;
    }

    // Holds a finger on the part for that many frames.
    void Hold(const std::string& hubPath, int frames)
    {
        engine::GameObject* part = HubPart(hubPath);
        ASSERT_NE(part, nullptr) << hubPath;
        // The point is taken once and used for both touches, so the finger lifts where it went
        // down and the hold does not turn into a drag.
        const engine::Vector2 at = ScreenCentre(*part);
        App().Backend().QueueTouch({0, engine::PointerPhase::Down, at});
        RunFrames(frames);
        App().Backend().QueueTouch({0, engine::PointerPhase::Up, at});
        RunFrames(TapFrames);
    }

    // Sums over all the groups, so the result does not depend on which relic a find brings.
    int FoundRelics() const
    {
        int found = 0;
        for (const auto& group : user->AllRelicInfos)
            for (const auto& item : group->RelicItemInfos)
                if (!item->IsLock()) ++found;
        return found;
    }

    UserMgr* user = nullptr;
    std::vector<std::string> tips;
    std::vector<std::string> errors;
    // Runs from the end of SetUp, so a test that counts one action has to set it back to 0 first.
    int factorChanges = 0;

private:
    engine::Log::Sink m_PreviousSink;
    engine::Connection m_Tips;
    engine::Connection m_Factors;
};

TEST_F(HubHeroTabsTapTest, FindButtonFindsARelicForItsPriceAndOpensTheFoundRelicScreen)
{
    OpenTab("RelicTab");
    // The balance is set to exactly one price, so the first find leaves 0 and the second tap
    // cannot pay.
    const double cost = user->CurFindRelicCost;
    user->SetRelicPoint(cost);
    TapOn(std::string(Tabs) + "RelicTab/FindBtn");
    EXPECT_EQ(FoundRelics(), 1);
    EXPECT_DOUBLE_EQ(user->RelicPoint(), 0.0);
    // The found-relic screen opens on the relic found.
    ASSERT_TRUE(RunUntil(
        []
        {
            // The panel may not exist yet in the first frames, so null is tested before asking
            // whether it is open.
            return UI()->GetPanel<RelicItemInfoPanel>() != nullptr &&
                   UI()->IsOpen(UI()->GetPanel<RelicItemInfoPanel>());
        },
        120));
    UI()->ClearPanel();
    RunFrames(30);
    // Found relic's group slot now shows unlocked.
    const engine::GameObject* mask = HubPart(std::string(Tabs) + "RelicTab/Slots/RelicSlotItem0/Mask");
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->ActiveSelf());
    // With nothing left to spend, this tap must bring the tip and no relic. Comparing the whole
    // list also fails on any other tip since set-up.
    TapOn(std::string(Tabs) + "RelicTab/FindBtn");
    EXPECT_EQ(tips, std::vector<std::string>{LocalizationExtensions::GetLocalizedString(11058)});
    EXPECT_EQ(FoundRelics(), 1);
}

TEST_F(HubHeroTabsTapTest, AnSpPathIsLevelledByHoldingStrengthenAndReset)
{
    OpenTab("SpTab");
    const auto& nodes = user->AllSpInfos();
    ASSERT_GE(nodes.size(), 2u);
    user->SetTalent(1.0e6);
    // The root node, then the node it opens.
    TapOn(std::string(Tabs) + "SpTab/ContentView/Viewport/Content/SpItem0");
    ASSERT_EQ(user->CurSelectedSpInfo(), nodes[0].get());
    TapOn(std::string(Tabs) + "SpTab/StrengthBtn");
    // One tap is enough to bring the root to its top level, and that opens the next node.
    ASSERT_TRUE(nodes[0]->IsMaxLv());
    ASSERT_TRUE(nodes[1]->UnLock);
    TapOn(std::string(Tabs) + "SpTab/ContentView/Viewport/Content/SpItem1");
    ASSERT_EQ(user->CurSelectedSpInfo(), nodes[1].get());
    factorChanges = 0;
    UIButton* strengthen = HubPart(std::string(Tabs) + "SpTab/StrengthBtn")->GetComponent<UIButton>();
    ASSERT_NE(strengthen, nullptr);
    int repeats = 0;
    // The button also notifies with isPressing false; those calls are left out, so that repeats
    // holds only the steps made while the finger is down.
    engine::Connection counted = strengthen->OnClickRefreshDataNotify.Connect(
        [&repeats](UIButton*, bool isPressing)
        {
            if (isPressing) ++repeats;
        });
    Hold(std::string(Tabs) + "SpTab/StrengthBtn", 40);
    const int levels = nodes[1]->CurCount();
    // At least three levels show that the hold repeated. The next check compares the level itself
    // with the repeats, so it relies on the node starting at 0: five repeats must give level 5.
    EXPECT_GE(levels, 3);
    // One level per repeat, none after the finger lifts; the factor change once, at the release.
    EXPECT_EQ(levels, repeats);
    EXPECT_EQ(factorChanges, 1);
    const double before = user->Talent();
    TapOn(std::string(Tabs) + "SpTab/ResetBtn");
    EXPECT_EQ(nodes[1]->CurCount(), 0);
    EXPECT_NE(user->Talent(), before);
}

TEST_F(HubHeroTabsTapTest, TraitsLockedByTapAreKeptByTheReroll)
{
    OpenTab("TraitTab");
    TraitInfo* traits = user->TraitInfo();
    ASSERT_NE(traits, nullptr);
    ASSERT_EQ(traits->Infos.size(), static_cast<std::size_t>(TraitInfo::Max));
    // Ids are saved as plain numbers, so the comparison holds even if the reroll replaces the
    // entries.
    const int kept = traits->Infos[0]->UId();
    TapOn(std::string(Tabs) + "TraitTab/Content/TraitsItem0");
    ASSERT_TRUE(traits->Infos[0]->IsLock());
    const int other = traits->Infos[1]->UId();
    // Read after the lock, so the balance matches the price in force at the reroll and must end at
    // exactly 0.
    user->SetAtr(traits->CurExchangeCost);
    TapOn(std::string(Tabs) + "TraitTab/ChangeBtn");
    EXPECT_DOUBLE_EQ(user->Atr(), 0.0);
    EXPECT_EQ(traits->Infos[0]->UId(), kept);
    EXPECT_NE(traits->Infos[1]->UId(), other);
    TapOn(std::string(Tabs) + "TraitTab/GearBtn");
    EXPECT_TRUE(RunUntil(
        [] {
            return UI()->GetPanel<TraitsGearPanel>() != nullptr &&
                   UI()->IsOpen(UI()->GetPanel<TraitsGearPanel>());
        },
        120));
}

} // namespace
} // namespace hub_test

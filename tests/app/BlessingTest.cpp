/*
 * Drives the blessing screen in the booted game and compares its labels, bars and buttons with the
 * blessing manager and the tables. A test first unlocks the blessings, then opens the screen by
 * name, then taps real buttons while the game's clock runs. Ad outcomes are chosen through a
 * stored setting, so both a failed and a rewarded ad can be played. Other tests feed the rows edge
 * values directly, restart the game on its saved records, or count event listeners to see that the
 * screen lets go of the manager.
 */
#include "HubScreenFixture.h"
#include "support/SignalTestPeer.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "tables/rows/AdsLvUpTable.h"
#include "player/BlessingInfo.h"
#include "player/BlessingMgr.h"
#include "player/UnLockInfo.h"
#include "player/UnLockMgr.h"
#include "player/records/NetBlessingInfo.h"
#include "screens/blessing/BlessingItem.h"
#include "screens/blessing/BlessingPanel.h"
#include "screens/blessing/BlessingPanelView.h"
#include "screens/herochange/HeroChangePanelParam.h"
#include "sdk/SdkSettings.h"
#include "tables/rows/BlessingTable.h"
#include "tables/rows/FunctionUnlockTable.h"
#include "ui/panels/PanelParamBase.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"
#include "ui/widgets/small/GrayComp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hub_test
{
namespace
{

// The blessing screen of the booted game, opened by the name the hub's side button uses, and
// tapped; a run can be saved, killed and started again on what it left.
class BlessingTest : public HubScreenFixture<BlessingPanel>
{
protected:
    static BlessingMgr& Blessings() { return *Get<BlessingMgr>(); }
    // Null until the panel exists, while Row reads it unchecked, so the screen must be open before
    // a row is looked up.
    static BlessingPanelView* View() { return Panel() != nullptr ? Panel()->view : nullptr; }

    // The blessings open as when their unlock condition is met.
    void UnlockBlessings()
    {
        if (Blessings().IsUnLock()) return;
        UnLockInfo* info = Get<UnLockMgr>()->GetUnLockInfo(BlessingMgr::unLockId);
        // A failed assertion in this helper returns only from the helper; the calling test goes on
        // unless it checks for the failure itself.
        ASSERT_NE(info, nullptr);
        info->Update(info->Table->UnlockConditionId);
        RunFrames(2);
        ASSERT_TRUE(Blessings().IsUnLock());
    }
    // As the hub's blessing button opens it.
    void OpenByName()
    {
        ASSERT_TRUE(UI()->OpenPanelByName("BlessingPanel", std::make_shared<PanelParamBase>()));
        // Opening takes several frames, so the panel is awaited rather than expected straight
        // after the call.
        ASSERT_TRUE(RunUntil([] { return Shown(); }, 300)) << "the blessing screen did not open";
        RunFrames(5);
    }
    static BlessingItem* Row(std::int32_t id)
    {
        for (BlessingItem* row : View()->blessingItems)
            if (row->Id == id) return row;
        return nullptr;
    }
    // Asks for the whole chain of parents, so a part under a hidden parent counts as hidden, and
    // so does a missing part.
    static bool Active(const engine::Component* part)
    {
        return part != nullptr && part->GetGameObject()->ActiveInHierarchy();
    }
    // The number and the localized unit are joined without a space, as the row writes them.
    static std::string Minutes(int count)
    {
        return std::to_string(count) + LocalizationExtensions::GetLocalizedString(BlessingItem::MinuteTextId);
    }
};

TEST_F(BlessingTest, TheScreenShowsEveryBlessingOnItsRowAndTheTierBlock)
{
    UnlockBlessings();
    OpenByName();
    ASSERT_EQ(View()->blessingItems.size(), Blessings().BlessingInfos().size());
    for (const auto& info : Blessings().BlessingInfos())
    {
        BlessingItem* row = Row(info->Id());
        ASSERT_NE(row, nullptr) << info->Id();
        EXPECT_EQ(row->titleTxt->Text(), LocalizationExtensions::GetLocalizedString(info->Table->Name));
        EXPECT_EQ(row->descriptionTxt->Text(),
                  LocalizationExtensions::GetLocalizedString(info->Table->Description));
        EXPECT_EQ(row->lvTxt->Text(), std::to_string(info->Lv()));
        // A new player has watched nothing, so the counts start at 0 while the needs come from the
        // tables and may change with them.
        EXPECT_EQ(row->progressTxt->Text(), "0/" + std::to_string(info->Table->LvUpCost));
        EXPECT_TRUE(Active(row->adBtn));
        EXPECT_FALSE(row->adBtnGray->CurGray());
        EXPECT_FALSE(Active(row->remainTimeTxt));
    }
    const AdsLvUpTable* tier = Blessings().CurAdsLvUpTable();
    ASSERT_NE(tier, nullptr);
    EXPECT_EQ(View()->vipTxt->Text(), "VIP " + std::to_string(tier->Lv));
    EXPECT_EQ(View()->adLvTxt->Text(), "0/" + std::to_string(tier->NeedAdsNum));
    // The one per cent is written out here and not read from a table, so a change to the starting
    // bonus needs a change here too.
    EXPECT_EQ(View()->atkTxt->Text(), LocalizationExtensions::GetLocalizedString(BlessingPanel::AtkTextId) +
                                          " <color=green>+1.00%</color>");
    EXPECT_EQ(View()->hpTxt->Text(), LocalizationExtensions::GetLocalizedString(BlessingPanel::HpTextId) +
                                         " <color=green>+1.00%</color>");
}

TEST_F(BlessingTest, AWatchedAdStartsTheBlessingAndCountsTheTierAFailedOneNothingAndTheRestartReadsItBack)
{
    UnlockBlessings();
    OpenByName();
    const std::int32_t id = Blessings().BlessingInfos().front()->Id();
    BlessingItem* row = Row(id);
    ASSERT_NE(row, nullptr);

    // This setting decides how the next ad ends, so it is written before each tap.
    engine::StoredSettings::Main().SetString(sdk::SdkSettings::AdResult, "fail");
    TapOn(row->adBtn->GetGameObject());
    // Nothing is expected to happen, so there is no condition to wait for; the time simply has to
    // pass before the counts mean anything.
    RunGameSeconds(8);
    EXPECT_FALSE(Blessings().GetInfo(id)->Effctting) << "a failed ad starts nothing";
    EXPECT_EQ(Blessings().CurTotalAdCount(), 0);

    engine::StoredSettings::Main().SetString(sdk::SdkSettings::AdResult, "reward");
    TapOn(row->adBtn->GetGameObject());
    ASSERT_TRUE(RunGameUntil([&] { return Blessings().GetInfo(id)->Effctting; }, 12))
        << "the ad started nothing";
    RunFrames(5);
    // This reference, like the row, belongs to the current run and must not be used after the kill
    // below.
    const BlessingInfo& info = *Blessings().GetInfo(id);
    EXPECT_EQ(info.CuDayUsedAdCount(), 1);
    EXPECT_EQ(Blessings().CurTotalAdCount(), 1);
    EXPECT_EQ(info.Entry()->TotalAds, 1);
    EXPECT_TRUE(Active(row->remainTimeTxt));
    EXPECT_FALSE(Active(row->adBtn));
    EXPECT_EQ(row->remainTimeTxt->Text(), Minutes(BlessingItem::RemainMinutes(info.EffctRemainTime)));
    EXPECT_EQ(row->progressTxt->Text(), "1/" + std::to_string(info.Table->LvUpCost));
    EXPECT_EQ(View()->adLvTxt->Text(), "1/" + std::to_string(Blessings().CurAdsLvUpTable()->NeedAdsNum));

    // The minutes count down with the blessing's tick, hidden or shown.
    const int minutes = BlessingItem::RemainMinutes(info.EffctRemainTime);
    // The extra second leaves room for a tick that has not landed yet. From 1800 s, shown as 30,
    // both 60 and 61 ticks give 29, as 1740 and 1739 round up to the same minute.
    RunGameSeconds(61);
    EXPECT_EQ(row->remainTimeTxt->Text(), Minutes(minutes - 1));

    SaveAndKill();
    StartAgain();
    // A fatal failure inside the restart would not stop this test by itself, and the lines below
    // need a running game.
    ASSERT_FALSE(HasFatalFailure());
    // The restart builds the managers anew, so the blessing is looked up again by its id; matching
    // counts can then only come from the saved record.
    const BlessingInfo* again = Blessings().GetInfo(id);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->CuDayUsedAdCount(), 1);
    EXPECT_EQ(again->Entry()->TotalAds, 1);
    EXPECT_EQ(Blessings().CurTotalAdCount(), 1);
    EXPECT_TRUE(again->Effctting);
    OpenByName();
    EXPECT_TRUE(Active(Row(id)->remainTimeTxt));
    EXPECT_EQ(View()->adLvTxt->Text(), "1/" + std::to_string(Blessings().CurAdsLvUpTable()->NeedAdsNum));
}

TEST_F(BlessingTest, ABlessingWithItsDailyAdsUsedShowsAGreyButtonAndPlaysNoAd)
{
    UnlockBlessings();
    BlessingInfo& info = *Blessings().BlessingInfos().back();
    // The used count is written straight into the record, past its const access, to reach the
    // daily limit without watching ads. It is set before the screen opens, so the row is first
    // drawn with the limit reached.
    auto& entry = const_cast<NetBlessingInfo&>(*info.Entry());
    entry.CuDayUsedAdCount = info.Table->DayAdsLimit;
    info.Refresh();
    OpenByName();
    BlessingItem* row = Row(info.Id());
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Active(row->adBtn));
    EXPECT_TRUE(row->adBtnGray->CurGray());
    int ads = 0;
    // Counts successful ads from any source. The connection is declared after the counter its
    // handler writes to, so it is destroyed first.
    engine::Connection played = LumoFrameWork::EventManager::PlayAdSuccessEvent.Connect([&ads] { ++ads; });
    TapOn(row->adBtn->GetGameObject());
    RunGameSeconds(8);
    EXPECT_EQ(ads, 0);
    EXPECT_FALSE(info.Effctting);
    EXPECT_EQ(Blessings().CurTotalAdCount(), 0);
}

TEST_F(BlessingTest, BarsFillOnANeedOfZeroAndMaxShowsInPlaceOfTheCount)
{
    UnlockBlessings();
    OpenByName();
    BlessingItem* row = View()->blessingItems.front();
    // The first two numbers are the count and the need. Plain division would give infinity for 2
    // of 0 and -0.5 for 1 of -2, yet both must fill the bar. MAX replaces the count when the last
    // two numbers are equal, as with 5 and 5.
    row->SetData("t", "d", "5%", 2, 0, 3, 5);
    EXPECT_FLOAT_EQ(row->fg->fillAmount(), 1.0f) << "a need of 0 fills";
    EXPECT_EQ(row->progressTxt->Text(), "2/0");
    row->SetData("t", "d", "5%", 1, 3, 5, 5);
    EXPECT_EQ(row->progressTxt->Text(), "MAX");
    row->SetData("t", "d", "5%", 1, -2, 2, 5);
    EXPECT_FLOAT_EQ(row->fg->fillAmount(), 1.0f) << "a bad need fills";
    // Here a need of 0 shows MAX, unlike on a row, where it shows "2/0". With a need of 10, a
    // count of 3 fills 0.3 of the bar.
    View()->RefreshAdInfo(10, 7, 0, "a", "h");
    EXPECT_EQ(View()->adLvTxt->Text(), "MAX");
    EXPECT_FLOAT_EQ(View()->fg->fillAmount(), 1.0f);
    View()->RefreshAdInfo(2, 3, 10, "a", "h");
    EXPECT_FLOAT_EQ(View()->fg->fillAmount(), 0.3f);
}

// Rounding up keeps the label from reading 0 while time is left: 1 s shows 1 and 61 s shows 2.
// Spent or negative time gives 0.
TEST(BlessingItemMinutesTest, TheMinutesLeftAreRoundedUp)
{
    struct Case
    {
        int seconds;
        int minutes;
    };
    for (const Case& c :
         {Case{61, 2}, Case{60, 1}, Case{1, 1}, Case{0, 0}, Case{-5, 0}, Case{1800, 30}, Case{1799, 30}})
        EXPECT_EQ(BlessingItem::RemainMinutes(c.seconds), c.minutes) << c.seconds;
}

TEST_F(BlessingTest, ANullOrForeignParameterClosesTheScreen)
{
    // Two different cases: no parameter at all, and a valid one of another screen's type. The
    // first is an assertion because the second opening starts from a closed screen.
    ASSERT_TRUE(ClosesWhenOpenedWith(nullptr));
    EXPECT_TRUE(ClosesWhenOpenedWith(std::make_shared<HeroChangePanelParam>()));
}

TEST_F(BlessingTest, TheScreenFollowsTheManagerWhileHiddenAndLetsGoWhenDisposed)
{
    UnlockBlessings();
    // Others may listen to these events as well, so the counts are taken before opening and only
    // the difference is checked.
    const std::size_t changes = Blessings().OnChangeEvent.Count();
    const std::size_t tiers = Blessings().OnTotalAdChangeEvent.Count();
    OpenByName();
    EXPECT_EQ(Blessings().OnChangeEvent.Count(), changes + 1);
    TapOn(View()->CloseBtn->GetGameObject());
    ASSERT_TRUE(RunUntil([] { return !UI()->IsOpen(Panel()); }, 120));
    // Closing by the button must neither drop the listener nor add a second one; only Dispose
    // removes it.
    EXPECT_EQ(Blessings().OnChangeEvent.Count(), changes + 1) << "a hidden screen keeps itself up to date";
    EXPECT_EQ(Blessings().OnTotalAdChangeEvent.Count(), tiers + 1);

    Panel()->Dispose();
    EXPECT_EQ(Blessings().OnChangeEvent.Count(), changes);
    EXPECT_EQ(Blessings().OnTotalAdChangeEvent.Count(), tiers);
    // With the screen disposed, raising both events must reach no handler of it. There is nothing
    // to compare afterwards: the check is that the calls return.
    engine::SignalTestPeer::Raise(Blessings().OnChangeEvent);
    engine::SignalTestPeer::Raise(Blessings().OnTotalAdChangeEvent);
}

} // namespace
} // namespace hub_test

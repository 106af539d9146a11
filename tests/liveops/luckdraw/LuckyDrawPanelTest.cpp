/*
 * Drives the wheel screen with taps, simulated frames and clock moves, and compares the view with
 * the manager and its table row. Each test calls Open() first, which fills m_Panel and m_View. A
 * tap books the spin in the manager at once, while the reward screen follows only when the wheel
 * has stopped, so tests check the booking first and call WaitTurn() before looking at m_Rewards.
 * m_Gate records the ad requests and gives the answer a test has set.
 */
#include "liveops/IdleScreenFixture.h"
#include "support/SignalTestPeer.h"

#include "liveops/luckdraw/LuckyDrawItem.h"
#include "liveops/luckdraw/LuckyDrawPanel.h"
#include "liveops/luckdraw/LuckyDrawPanelParam.h"
#include "liveops/luckdraw/LuckyDrawPanelView.h"
#include "engine/ui/Image.h"
#include "tables/rows/LuckyDrawTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <cmath>

namespace liveops_test
{
namespace
{

class LuckyDrawPanelTest : public IdleScreenFixture
{
protected:
    void Open()
    {
        OpenFeatures();
        std::tie(m_Panel, m_View) =
            OpenScreen<LuckyDrawPanel, LuckyDrawPanelView, LuckyDrawPanelParam>("LuckyDrawPanel");
        ASSERT_NE(m_View, nullptr);
    }
    std::string CountText() { return m_View->TodayRemainTurnCountTxt->Text(); }
    // Waits out the wheel's turn.
    void WaitTurn() { RunFrames(static_cast<int>(LuckyDrawPanelView::TurnSeconds * 60) + 10); }

    // Null until Open() has run; the tests only borrow both pointers and never delete them.
    LuckyDrawPanel* m_Panel = nullptr;
    LuckyDrawPanelView* m_View = nullptr;
};

TEST_F(LuckyDrawPanelTest, TheSegmentsShowTheRewardsAndTheFirstSpinIsFree)
{
    Open();
    const LuckyDrawTable& row = *Wheel().Table;
    ASSERT_EQ(m_View->items.size(), row.RewardId.size());
    EXPECT_EQ(m_View->items[1]->NumTxt->Text(), "x" + std::to_string(row.RewardNum[1]));
    EXPECT_TRUE(Shown(m_View->AdBtn));
    EXPECT_FALSE(Shown(m_View->NoTurnBtn));
    EXPECT_TRUE(Shown(m_View->CanTurnLabel));
    EXPECT_FALSE(Shown(m_View->AdLabel));
    EXPECT_FALSE(Shown(m_View->AdIcon));
    // The number follows the text id without a gap: with a limit of 5 the label would read
    // "T109295".
    EXPECT_EQ(CountText(), "T10929" + std::to_string(row.LuckyDrawLimit));

    TapOn(m_View->AdBtn);
    EXPECT_TRUE(m_Gate.asked.empty()); // no ad for the free spin
    ASSERT_TRUE(Wheel().CurRewardInfo.has_value());
    // Copied now, because CurRewardInfo is empty again once the wheel has stopped.
    const std::int32_t rewardId = Wheel().CurRewardInfo->RewardId;
    // Credited and saved with the spin, while the wheel still turns.
    EXPECT_GT(User().GetRewardCount(rewardId), 0.0);
    EXPECT_NE(StoredRecord(GameEnum::NetType::LuckDrawMgr).find("\"TodayTurnCount\":1"), std::string::npos);
    EXPECT_TRUE(m_View->Turning());
    EXPECT_TRUE(Shown(m_View->NoTurnBtn));
    EXPECT_FALSE(Shown(m_View->AdBtn));
    // The wait is counted in minutes and starts at the row's full LuckyDrawTime.
    EXPECT_EQ(m_View->NextTurnTimeTxt->Text(), std::to_string(row.LuckyDrawTime) + "T10976");
    EXPECT_EQ(CountText(), "T10929" + std::to_string(row.LuckyDrawLimit - 1));
    EXPECT_TRUE(m_Rewards.shown.empty()) << "the reward screen opens when the wheel stops";
    WaitTurn();
    EXPECT_FALSE(m_View->Turning());
    EXPECT_EQ(m_Rewards.shown, std::vector<std::int32_t>{rewardId});
    EXPECT_FALSE(Wheel().CurRewardInfo.has_value());
}

TEST_F(LuckyDrawPanelTest, TheWheelStopsWithinItsSegment)
{
    Open();
    // In degrees: eight prizes would give 45 each, with the middle of segment k at (k + 0.5) * 45,
    // so 22.5 for the first.
    const float segment = 360.0f / static_cast<float>(Wheel().ShowInfos.size());
    for (int spin = 0; spin < 6; ++spin)
    {
        // A new day brings the free spin back, so no pass has to wait or ask for an ad.
        NextDay();
        RunFrames(30); // the button's cooldown runs only while it shows
        const std::int32_t before = Wheel().TodayTurnCount();
        TapOn(m_View->AdBtn);
        ASSERT_EQ(Wheel().TodayTurnCount(), before + 1);
        ASSERT_TRUE(Wheel().CurRewardInfo.has_value());
        // The search below runs after the wheel has stopped, when CurRewardInfo is already empty,
        // so it relies on the panel's own copy.
        ASSERT_TRUE(m_Panel->ShownReward.has_value());
        WaitTurn();
        // Several segments may pay the same: the wheel stops within the spread of one of them.
        bool within = false;
        for (std::size_t k = 0; k < Wheel().ShowInfos.size(); ++k)
        {
            const RewardInfo& info = Wheel().ShowInfos[k];
            if (info.RewardId != m_Panel->ShownReward->RewardId || info.Count != m_Panel->ShownReward->Count)
                continue;
            // The angle may include whole turns, so the distance to the segment's middle is folded
            // into -180 to 180. With segments of 45, k = 1 and an angle of 1510, it is 1510 - 67.5
            // = 1442.5, and four turns less leave 2.5.
            float off = m_View->WheelAngle() - (static_cast<float>(k) + 0.5f) * segment;
            while (off > 180.0f)
                off -= 360.0f;
            while (off < -180.0f)
                off += 360.0f;
            // Jitter is a fraction of a segment, and the 0.01 degrees absorb float rounding. One
            // matching segment is enough.
            within = within || std::abs(off) <= LuckyDrawPanel::Jitter * segment + 0.01f;
        }
        EXPECT_TRUE(within) << m_View->WheelAngle();
    }
}

TEST_F(LuckyDrawPanelTest, LaterSpinsNeedAnAdAndARefusedAdSpinsNothing)
{
    Open();
    TapOn(m_View->AdBtn);
    WaitTurn();
    // The cooldown's minutes on the hidden or shown screen.
    Advance(60);
    Wheel().OneMinuteTick();
    EXPECT_EQ(m_View->NextTurnTimeTxt->Text(), std::to_string(Wheel().Table->LuckyDrawTime - 1) + "T10976");
    // A full cooldown on top of the minute already gone, so the wait is surely over.
    Advance(Wheel().Table->LuckyDrawTime * 60);
    Wheel().OneMinuteTick();
    ASSERT_TRUE(Wheel().CanTurn());
    RunFrames(30); // the button's cooldown runs only while it shows
    EXPECT_TRUE(Shown(m_View->AdBtn));
    EXPECT_TRUE(Shown(m_View->AdLabel));
    EXPECT_TRUE(Shown(m_View->AdIcon));
    EXPECT_FALSE(Shown(m_View->CanTurnLabel));
    m_Gate.answer = false;
    TapOn(m_View->AdBtn);
    // The refused tap still reached the gate, once and with exactly this text.
    EXPECT_EQ(m_Gate.asked, std::vector<std::string>{"转盘/转盘奖励"});
    EXPECT_EQ(Wheel().TodayTurnCount(), 1);
    EXPECT_FALSE(m_View->Turning());
    m_Gate.answer = true;
    // The refusal used up neither a spin nor the wait, so the same button works again without
    // moving the clock.
    TapOn(m_View->AdBtn);
    EXPECT_EQ(m_Gate.asked.size(), 2u);
    EXPECT_EQ(Wheel().TodayTurnCount(), 2);
    EXPECT_TRUE(m_View->Turning());
}

TEST_F(LuckyDrawPanelTest, AtTheLimitTheWaitIsTheTimeToMidnight)
{
    Open();
    // Each pass spends one spin. The first needs no wait; later ones first move the clock past the
    // cooldown, or the button would not be there to tap.
    while (Wheel().TodayTurnCount() < Wheel().LuckyDrawLimit())
    {
        if (!Wheel().CanTurn())
        {
            Advance(Wheel().Table->LuckyDrawTime * 60 + 1);
            Wheel().OneMinuteTick();
        }
        TapOn(m_View->AdBtn);
        WaitTurn();
    }
    EXPECT_EQ(CountText(), "T109290");
    EXPECT_TRUE(Shown(m_View->NoTurnBtn));
    // Seconds are rounded up to minutes: 10801 seconds are 180 minutes and one second, shown as
    // 181.
    engine::SignalTestPeer::Raise(GameTimer().OnToDayTimeRemainChangeEvent, 3 * 3600 + 1);
    EXPECT_EQ(m_View->NextTurnTimeTxt->Text(), std::to_string(3 * 60 + 1) + "T10976");
    NextDay();
    EXPECT_TRUE(Shown(m_View->AdBtn));
    EXPECT_TRUE(Shown(m_View->CanTurnLabel));
}

TEST_F(LuckyDrawPanelTest, TheCloseButtonClosesAndATurnStillEndsWithItsReward)
{
    Open();
    TapOn(m_View->AdBtn);
    const std::int32_t rewardId = Wheel().CurRewardInfo->RewardId;
    // The screen is closed in mid-turn; the frames run on, and the reward must still be shown
    // exactly once.
    TapOn(m_View->CloseBtn);
    WaitTurn();
    EXPECT_EQ(m_Rewards.shown, std::vector<std::int32_t>{rewardId});
    EXPECT_FALSE(m_Panel->IsClosing());
}

} // namespace
} // namespace liveops_test

#include "liveops/IdleFixture.h"
#include "support/SignalTestPeer.h"

#include "core/timer/Timer.h"
#include "tables/rows/LuckyDrawTable.h"

#include <gtest/gtest.h>

#include <map>

namespace liveops_test
{
namespace
{

class LuckDrawMgrTest : public IdleFixture
{
protected:
    const NetLuckDrawData& Record() { return *Wheel().Record(); }
    const LuckyDrawTable& Row() { return *Wheel().Table; }
    double Balance(std::int32_t rewardId) { return User().GetRewardCount(rewardId); }
    // Spins whenever it may, minute by minute, until the day's limit.
    void SpinToTheLimit()
    {
        for (int guard = 0; Wheel().TodayTurnCount() < Wheel().LuckyDrawLimit() && guard < 1000; ++guard)
        {
            if (Wheel().CanTurn())
                ASSERT_GE(Wheel().Turn(), 0);
            else
            {
                Advance(60);
                Wheel().OneMinuteTick();
            }
        }
    }
};

TEST_F(LuckDrawMgrTest, LockedUntilItsLevelThenTheFirstSpinIsOpen)
{
    EXPECT_FALSE(Wheel().IsUnLock());
    EXPECT_EQ(Wheel().Turn(), -1);
    OpenFeatures();
    ASSERT_TRUE(Wheel().IsUnLock());
    EXPECT_TRUE(Wheel().CanTurn());
    EXPECT_EQ(Dot(LuckDrawMgr::CanTurnRedPointKey), 1);
    EXPECT_EQ(Wheel().ShowInfos.size(), Row().RewardId.size());
    EXPECT_EQ(Wheel().ShowInfos[1].Count, Row().RewardNum[1]);
}

TEST_F(LuckDrawMgrTest, ASpinCreditsAndSavesAtOnceAndTakeOnlyForgets)
{
    OpenFeatures();
    const std::int32_t index = Wheel().Turn();
    ASSERT_GE(index, 0);
    const std::int32_t rewardId = Row().RewardId[static_cast<std::size_t>(index)];
    ASSERT_TRUE(Wheel().CurRewardInfo.has_value());
    EXPECT_EQ(Wheel().CurRewardInfo->RewardId, rewardId);
    const double after = Balance(rewardId);
    EXPECT_GT(after, 0.0);
    EXPECT_EQ(Record().TodayTurnCount, 1);
    EXPECT_FALSE(Wheel().CanTurn());
    EXPECT_EQ(Dot(LuckDrawMgr::CanTurnRedPointKey), 0);
    EXPECT_NE(StoredRecord(GameEnum::NetType::LuckDrawMgr).find("\"TodayTurnCount\":1"), std::string::npos);
    // A kill before the reward screen closed loses nothing.
    Restart();
    EXPECT_EQ(Balance(rewardId), after);
    EXPECT_EQ(Wheel().TodayTurnCount(), 1);
    Wheel().Take(); // nothing to take after a restart, and it pays nothing twice
    EXPECT_EQ(Balance(rewardId), after);
}

TEST_F(LuckDrawMgrTest, TheCooldownCountsDownByMinutesAndAllowsTheNextSpinAfterIt)
{
    OpenFeatures();
    ASSERT_EQ(Row().LuckyDrawTime, 30);
    ASSERT_GE(Wheel().Turn(), 0);
    EXPECT_EQ(Wheel().NextCanTurnRemainTime, 30 * 60);
    EXPECT_EQ(Wheel().Turn(), -1); // refused in the cooldown, nothing counted
    EXPECT_EQ(Wheel().TodayTurnCount(), 1);
    for (int minute = 1; minute < 30; ++minute)
    {
        Advance(60);
        Wheel().OneMinuteTick();
        EXPECT_EQ(Wheel().NextCanTurnRemainTime, (30 - minute) * 60) << minute;
        EXPECT_FALSE(Wheel().CanTurn());
    }
    Advance(60);
    Wheel().OneMinuteTick();
    EXPECT_EQ(Wheel().NextCanTurnRemainTime, 0);
    EXPECT_TRUE(Wheel().CanTurn());
}

TEST_F(LuckDrawMgrTest, ALaterStartAllowsASpinOnlyStrictlyAfterTheCooldown)
{
    OpenFeatures();
    ASSERT_GE(Wheel().Turn(), 0);
    // (The loading frames move the clock on by a few hundredths of a second.)
    Advance(30 * 60 - 2);
    Restart();
    EXPECT_FALSE(Wheel().CanTurn());
    EXPECT_GT(Wheel().NextCanTurnRemainTime, 0);
    Advance(2);
    Restart();
    EXPECT_TRUE(Wheel().CanTurn());
}

TEST_F(LuckDrawMgrTest, TheLimitShowsTheTimeToMidnightAndTheDayResetsOnce)
{
    OpenFeatures();
    SpinToTheLimit();
    EXPECT_EQ(Wheel().TodayTurnCount(), Row().LuckyDrawLimit);
    EXPECT_FALSE(Wheel().CanTurn());
    // The cooldown passes but the limit holds.
    Advance(Hour);
    Wheel().OneMinuteTick();
    EXPECT_EQ(Wheel().Turn(), -1);
    EXPECT_EQ(Wheel().TodayTurnCount(), Row().LuckyDrawLimit);
    engine::SignalTestPeer::Raise(GameTimer().OnToDayTimeRemainChangeEvent, 1234);
    EXPECT_EQ(Wheel().NextCanTurnRemainTime, 1234);
    // Midnight: spins again, once per date.
    NextDay();
    EXPECT_EQ(Wheel().TodayTurnCount(), 0);
    EXPECT_TRUE(Wheel().CanTurn());
    EXPECT_EQ(Wheel().NextCanTurnRemainTime, 0);
    ASSERT_GE(Wheel().Turn(), 0);
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent(); // the same date again
    EXPECT_EQ(Wheel().TodayTurnCount(), 1);
    // The day-remaining handler was released by the reset.
    engine::SignalTestPeer::Raise(GameTimer().OnToDayTimeRemainChangeEvent, 99);
    EXPECT_NE(Wheel().NextCanTurnRemainTime, 99);
}

TEST_F(LuckDrawMgrTest, ALoginOnANewDayResetsAndAKillBetweenSavesNeitherLosesNorRepeats)
{
    OpenFeatures();
    SpinToTheLimit();
    SaveAll();
    // Closed over midnight: the next start resets by the record's own date.
    Advance(Day);
    Restart();
    EXPECT_EQ(Wheel().TodayTurnCount(), 0);
    EXPECT_TRUE(Wheel().CanTurn());
    ASSERT_GE(Wheel().Turn(), 0);
    // Killed with the player record saved and the day not again: the spin of today is kept.
    Restart();
    EXPECT_EQ(Wheel().TodayTurnCount(), 1);
}

TEST_F(LuckDrawMgrTest, ClockSetBackOrAheadKeepsTheWaitWithinItsPeriod)
{
    OpenFeatures();
    ASSERT_GE(Wheel().Turn(), 0);
    const auto spun = LumoFrameWork::Timer::GetNowUnix();
    // Back an hour: the last spin is after now and stays where it was; the wait stays 30 minutes.
    SetClockBack(Hour);
    Wheel().OneMinuteTick();
    EXPECT_EQ(Record().LastTurnTime, spun);
    EXPECT_EQ(Wheel().NextCanTurnRemainTime, 30 * 60);
    // Back a day and started again: no reset, no wait beyond the period.
    SetClockBack(Day);
    Restart();
    EXPECT_EQ(Wheel().TodayTurnCount(), 1);
    EXPECT_EQ(Record().LastTurnTime, spun);
    EXPECT_LE(Wheel().NextCanTurnRemainTime, 30 * 60);
    EXPECT_GE(Wheel().NextCanTurnRemainTime, 0);
    // Thirty days ahead: a new date, reset once.
    Advance(30 * Day);
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    EXPECT_EQ(Wheel().TodayTurnCount(), 0);
    EXPECT_TRUE(Wheel().CanTurn());
}

// A spin, the clock set back 8 h, a minute of real time and the clock set right: the cooldown
// has run one minute, running and across restarts.
TEST_F(LuckDrawMgrTest, AClockSetBackAndRestoredRunsOnlyTheRealCooldown)
{
    OpenFeatures();
    for (const bool restart : {false, true})
    {
        SCOPED_TRACE(restart ? "between runs" : "running");
        Advance(Hour);
        Wheel().OneMinuteTick();
        ASSERT_TRUE(Wheel().CanTurn());
        ASSERT_GE(Wheel().Turn(), 0);
        SetClockBack(8 * Hour);
        if (restart) Restart();
        Wheel().OneMinuteTick();
        EXPECT_FALSE(Wheel().CanTurn());
        SetClockBack(-8 * Hour);
        Advance(60);
        if (restart) Restart();
        Wheel().OneMinuteTick();
        EXPECT_FALSE(Wheel().CanTurn());
        EXPECT_GE(Wheel().NextCanTurnRemainTime, 28 * 60);
        EXPECT_LT(Wheel().NextCanTurnRemainTime, 30 * 60);
    }
}

TEST_F(LuckDrawMgrTest, SpinsFollowTheWeights)
{
    OpenFeatures();
    std::map<std::int32_t, int> landed;
    for (int i = 0; i < 2000; ++i)
    {
        NextDay();
        landed[Wheel().Turn()] += 1;
    }
    EXPECT_EQ(landed.count(-1), 0u);
    for (std::size_t k = 0; k < Row().RewardProbabilityPercent.size(); ++k)
        EXPECT_NEAR(landed[static_cast<std::int32_t>(k)] / 2000.0, Row().RewardProbabilityPercent[k], 0.04)
            << k;
}

TEST_F(LuckDrawMgrTest, WeightsBelowAHundredAreLoggedAndASpinFindingNoSegmentCountsNothing)
{
    OpenFeatures();
    auto& row = const_cast<LuckyDrawTable&>(Row());
    const std::vector<float> weights = row.RewardProbabilityPercent;
    row.RewardProbabilityPercent = std::vector<float>(weights.size(), 0.0f);
    row.RewardProbabilityPercent[0] = 0.01f;
    Restart();
    EXPECT_TRUE(Logged("adds up to 1 hundredths"));
    int refused = 0;
    for (int i = 0; i < 20 && refused == 0; ++i)
    {
        const std::int32_t count = Wheel().TodayTurnCount();
        const std::int32_t index = Wheel().Turn();
        if (index == -1)
        {
            ++refused;
            EXPECT_EQ(Wheel().TodayTurnCount(), count);
            EXPECT_TRUE(Wheel().CanTurn());
            EXPECT_FALSE(Wheel().CurRewardInfo.has_value());
        }
        else
            NextDay();
    }
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(Logged("found no segment"));
    row.RewardProbabilityPercent = weights;
}

TEST_F(LuckDrawMgrTest, DisposeStopsTheTickAndTheDayHandler)
{
    OpenFeatures();
    ASSERT_GE(Wheel().Turn(), 0);
    const std::size_t tasks = GameTimer().TaskCount();
    Wheel().Dispose();
    EXPECT_LT(GameTimer().TaskCount(), tasks);
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent(); // reaches nothing
    engine::SignalTestPeer::Raise(GameTimer().OnToDayTimeRemainChangeEvent, 5);
}

} // namespace
} // namespace liveops_test

#include "liveops/IdleFixture.h"

#include "core/timer/Timer.h"
#include "tables/rows/PlacementTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

namespace liveops_test
{
namespace
{

class PlacementMgrTest : public IdleFixture
{
protected:
    const PlacementTable& Row(std::int32_t id) { return *Tables().GetTableById<PlacementTable>(id); }
    const NetPlacementData& Record() { return *Idle().Record(); }
    double Factor211() { return User().GetAllFactors(GameEnum::AttType::AddHungUpReward); }
    // Coins one coin of the reward credits (attribute 201 applies on crediting).
    double CoinScale()
    {
        const double before = User().Coin();
        User().AddReward(Row(101).RewardId, 1.0, true);
        const double scale = User().Coin() - before;
        User().SetCoin(before);
        return scale;
    }
    static double Count(const std::vector<RewardInfo>& items)
    {
        return std::accumulate(items.begin(), items.end(), 0.0,
                               [](double sum, const RewardInfo& item) { return sum + item.Count; });
    }
};

TEST_F(PlacementMgrTest, LockedUntilItsLevelThenTheTimesStartAtTheUnlock)
{
    EXPECT_FALSE(Idle().IsUnLock());
    Advance(Hour);
    Idle().Take(); // locked: nothing
    EXPECT_EQ(Record().freeCount, 0);
    OpenFeatures();
    ASSERT_TRUE(Idle().IsUnLock());
    const auto now = static_cast<std::int32_t>(LumoFrameWork::Timer::GetNowUnix());
    EXPECT_EQ(Record().LastPlaceRewardTime, now);
    EXPECT_EQ(Record().ExtraPlaceRewardTime, now);
    EXPECT_FALSE(Idle().ShowIcon());
    EXPECT_EQ(Idle().PlaceRewardCollectTime(), 0);
}

TEST_F(PlacementMgrTest, MinutesAreWholeCappedAndNeverNegative)
{
    OpenFeatures();
    const PlacementTable& row = Row(101);
    ASSERT_EQ(row.MaxTimeLimit, 480);
    const auto now = LumoFrameWork::Timer::GetNowUnix();
    struct Case
    {
        std::int64_t ago;
        std::int32_t minutes;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{60, 1}, Case{61, 2}, Case{10 * Hour, 480},
                          Case{-Hour, 0}, Case{-Day, 0}})
        EXPECT_EQ(PlacementMgr::GetPassMinutes(static_cast<std::int32_t>(now - c.ago), row), c.minutes)
            << c.ago;
}

TEST_F(PlacementMgrTest, IdleCoinsFollowTheWaveRateAndTheCollectionCreditsAndSavesAtOnce)
{
    OpenFeatures();
    const PlacementTable& row = Row(101);
    m_Map.drops = 15.0;
    Advance(95 * 60);
    Idle().OneMinuteTick();
    EXPECT_EQ(Idle().PlaceRewardCollectTime(), 95);
    EXPECT_DOUBLE_EQ(Idle().PlaceRewardSpeed(), 15.0 * row.OutputFrequencyPercent);
    EXPECT_DOUBLE_EQ(Idle().PlaceRewardCoin(), 15.0 * row.OutputFrequencyPercent * 95 * Factor211());
    EXPECT_TRUE(Idle().ShowIcon()); // 95 minutes ≥ IntervalTime 10
    const double shown = Idle().PlaceRewardCoin();
    const double scale = CoinScale();
    const double coins = User().Coin();
    Idle().Take();
    EXPECT_DOUBLE_EQ(User().Coin(), coins + shown * scale);
    EXPECT_EQ(Record().freeCount, 1);
    EXPECT_FALSE(Idle().ShowIcon());
    EXPECT_TRUE(Idle().PlaceRewardInfos().empty());
    // Kept at once: the stored record has the collection, and the player record the coins.
    const std::string stored = StoredRecord(GameEnum::NetType::PlacementMgr);
    EXPECT_NE(stored.find("\"freeCount\":1"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"LastPlaceRewardTime\":" + std::to_string(LumoFrameWork::Timer::GetNowUnix())),
              std::string::npos);
    Restart();
    EXPECT_DOUBLE_EQ(User().Coin(), coins + shown * scale);
    EXPECT_EQ(Idle().Record()->freeCount, 1);
}

TEST_F(PlacementMgrTest, NoWaveKeepsTheLastRate)
{
    OpenFeatures();
    m_Map.drops = 4.0;
    Idle().OneMinuteTick();
    m_Map.drops.reset();
    Advance(20 * 60);
    Idle().OneMinuteTick();
    EXPECT_DOUBLE_EQ(Idle().PlaceRewardSpeed(), 4.0 * Row(101).OutputFrequencyPercent);
}

TEST_F(PlacementMgrTest, TheIconComesOnAfterTheIntervalAndItemsAreRolledAtTheStart)
{
    OpenFeatures();
    const PlacementTable& row = Row(101);
    for (int i = 1; i < row.IntervalTime; ++i)
    {
        Advance(60);
        Idle().OneMinuteTick();
        EXPECT_FALSE(Idle().ShowIcon()) << i;
    }
    Advance(60);
    Idle().OneMinuteTick();
    EXPECT_TRUE(Idle().ShowIcon());
    // The list was rolled at the unlock (0 minutes) and does not grow between the rolls.
    EXPECT_TRUE(Idle().PlaceRewardInfos().empty());
    // A start after 95 minutes away rolls 4 items (TimeInterval 30) of the pool before the threshold.
    Advance(85 * 60);
    Restart();
    EXPECT_DOUBLE_EQ(Count(Idle().PlaceRewardInfos()), 4.0);
    const auto& pool = row.PreEquipmentRewardId;
    for (const RewardInfo& item : Idle().PlaceRewardInfos())
        EXPECT_NE(std::find(pool.begin(), pool.end(), item.RewardId), pool.end()) << item.RewardId;
    // Collected: the items are credited with the coins.
    Idle().Take();
    EXPECT_TRUE(Idle().PlaceRewardInfos().empty());
}

TEST_F(PlacementMgrTest, ItemRollsCountRepeatAfterTheLimitAndAddTheThresholdItem)
{
    OpenFeatures();
    PlacementTable row = Row(101);
    row.NumLimit = 2;
    row.TimeInterval = 30;
    // 95 minutes: 4 rolls.
    m_Map.stage = row.MonsterRefreshId;
    EXPECT_DOUBLE_EQ(Count(Idle().GetRewardInfos(95, row)), 4.0);
    for (int draw = 0; draw < 20; ++draw)
    {
        row.TimeInterval = 1; // 5 rolls
        const std::vector<RewardInfo> items = Idle().GetRewardInfos(5, row);
        EXPECT_LE(items.size(), 2u);
        EXPECT_DOUBLE_EQ(Count(items), 5.0);
    }
    // Past the threshold: the rich pool's first entry once before any roll, also with none.
    m_Map.stage = row.MonsterRefreshId + 1;
    const std::vector<RewardInfo> none = Idle().GetRewardInfos(0, row);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].RewardId, row.EquipmentRewardId.front());
    EXPECT_DOUBLE_EQ(none[0].Count, 1.0);
    const std::vector<RewardInfo> five = Idle().GetRewardInfos(5, row);
    EXPECT_DOUBLE_EQ(Count(five), 6.0);
    std::set<std::int32_t> ids;
    for (const RewardInfo& item : five)
        ids.insert(item.RewardId);
    EXPECT_EQ(ids.size(), five.size()); // merged by id
    EXPECT_LE(ids.size(), 2u);
    // A divisor of 0 in the table rolls nothing, logged.
    row.TimeInterval = 0;
    EXPECT_EQ(Idle().GetRewardInfos(0, row).size(), 0u);
    EXPECT_TRUE(Logged("TimeInterval 0"));
}

TEST_F(PlacementMgrTest, TheExtraIsReadyAtItsIntervalAndPaysOnceAfterTheAd)
{
    OpenFeatures();
    const PlacementTable& extra = Row(102);
    int changes = 0;
    engine::Connection heard = Idle().OnChangeEvent.Connect([&changes] { ++changes; });
    Advance((extra.IntervalTime - 1) * 60);
    Idle().OneMinuteTick();
    EXPECT_FALSE(Idle().ExtraCanTake());
    EXPECT_EQ(Idle().ExtraTakeRemainTime(), 1);
    const double coins = User().Coin();
    Idle().TakeExtra(); // not ready: nothing
    EXPECT_EQ(User().Coin(), coins);
    EXPECT_EQ(Idle().Record()->adsCount, 0);
    Advance(60);
    Idle().OneMinuteTick();
    EXPECT_TRUE(Idle().ExtraCanTake());
    EXPECT_GT(changes, 0);
    EXPECT_DOUBLE_EQ(Idle().ExtraRewardCoin(),
                     10.0 * extra.IntervalTime * extra.OutputFrequencyPercent * Factor211());
    EXPECT_FALSE(Idle().ExtraRewardInfos().empty());
    const double shown = Idle().ExtraRewardCoin();
    const double scale = CoinScale();
    Idle().TakeExtra();
    EXPECT_DOUBLE_EQ(User().Coin(), coins + shown * scale);
    EXPECT_EQ(Idle().Record()->adsCount, 1);
    EXPECT_FALSE(Idle().ExtraCanTake());
    EXPECT_EQ(Idle().ExtraTakeRemainTime(), extra.IntervalTime);
    EXPECT_NE(StoredRecord(GameEnum::NetType::PlacementMgr).find("\"adsCount\":1"), std::string::npos);
    Idle().TakeExtra(); // once
    EXPECT_EQ(Idle().Record()->adsCount, 1);
}

TEST_F(PlacementMgrTest, ClockSetBackCountsFromNowAndAheadCountsTheCap)
{
    OpenFeatures();
    const PlacementTable& row = Row(101);
    Advance(30 * 60);
    Idle().Take();
    const auto taken = LumoFrameWork::Timer::GetNowUnix();
    // Back an hour: no negative minutes, and the last collection stays where it was.
    SetClockBack(Hour);
    Idle().OneMinuteTick();
    EXPECT_EQ(Idle().PlaceRewardCollectTime(), 0);
    EXPECT_GE(Idle().PlaceRewardCoin(), 0.0);
    EXPECT_EQ(Idle().Record()->LastPlaceRewardTime, taken);
    // Back a day, stored that way and loaded again: still nothing negative, nothing moved.
    SetClockBack(Day);
    Restart();
    EXPECT_EQ(Idle().PlaceRewardCollectTime(), 0);
    EXPECT_EQ(Idle().Record()->LastPlaceRewardTime, taken);
    EXPECT_FALSE(Idle().ShowIcon());
    // Thirty days ahead: the cap, and the icon on.
    Advance(30 * Day);
    Idle().OneMinuteTick();
    EXPECT_EQ(Idle().PlaceRewardCollectTime(), row.MaxTimeLimit);
    EXPECT_TRUE(Idle().ShowIcon());
}

// A take, the clock set back 8 h, a minute of real time and the clock set right: the screen
// offers that minute, not the 8 h, running and across restarts; a take while the clock is
// behind keeps the stored time.
TEST_F(PlacementMgrTest, AClockSetBackAndRestoredPaysOnlyTheTimeThatPassed)
{
    OpenFeatures();
    m_Map.drops = 20.0;
    for (const bool restart : {false, true})
    {
        SCOPED_TRACE(restart ? "between runs" : "running");
        Advance(Hour);
        Idle().OneMinuteTick();
        Idle().Take();
        const std::int32_t taken = Record().LastPlaceRewardTime;
        SetClockBack(8 * Hour);
        if (restart) Restart();
        Idle().OneMinuteTick();
        EXPECT_EQ(Idle().PlaceRewardCollectTime(), 0);
        Idle().Take();
        EXPECT_EQ(Record().LastPlaceRewardTime, taken);
        SetClockBack(-8 * Hour);
        Advance(60);
        if (restart) Restart();
        Idle().OneMinuteTick();
        // A minute and the part of one the restarts take.
        EXPECT_LE(Idle().PlaceRewardCollectTime(), 2);
        EXPECT_LE(Idle().PlaceRewardCoin(), 2 * Idle().PlaceRewardSpeed() * Factor211());
    }
}

TEST_F(PlacementMgrTest, TimeAwayCountsAcrossARestart)
{
    OpenFeatures();
    Restart();
    Advance(10 * Hour);
    Restart();
    EXPECT_TRUE(Idle().IsUnLock());
    EXPECT_EQ(Idle().PlaceRewardCollectTime(), 480);
    EXPECT_TRUE(Idle().ShowIcon());
}

TEST_F(PlacementMgrTest, TheMinuteTaskRunsOnTheTimerAndStopsAtDispose)
{
    OpenFeatures();
    int changes = 0;
    engine::Connection heard = Idle().OnChangeEvent.Connect([&changes] { ++changes; });
    RunFrames(61 * 60);
    EXPECT_GE(changes, 1);
    const std::size_t tasks = GameTimer().TaskCount();
    Idle().Dispose();
    EXPECT_LT(GameTimer().TaskCount(), tasks);
}

} // namespace
} // namespace liveops_test

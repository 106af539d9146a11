/*
 * Drives the draw manager through its fixture and checks what each kind of draw changes. A pool
 * draw grants items, raises the pool's luck level and saves; a box draw returns merged lines and
 * leaves the pool's level and count alone; an ad draw adds a cooldown and a daily count. The tests
 * share the pools' records, the settable clock and the task events heard in m_Heard. Time passes
 * only when a test moves the clock, and the matching signal is raised by hand or the game is
 * restarted, so the clock has to move first.
 */
#include "liveops/lottery/LotteryFixture.h"
#include "support/SignalTestPeer.h"

#include "core/events/EventManager.h"
#include "liveops/lottery/NetLotteryItem.h"
#include "tables/rows/LuckyLvTable.h"
#include "tables/rules/GameHelperQuality.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

namespace liveops_test
{
namespace
{

using Type = LotteryMgr::LotteryType;
constexpr std::int64_t Day = 86400;

class LotteryMgrTest : public LotteryFixture
{
protected:
    // Moves the clock and raises the one-second signal in step, so a listener that reads the clock
    // and one that counts ticks see the same time pass. Tick(299) followed by Tick(1) puts a check
    // on each side of a 300-second limit.
    void Tick(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
        {
            App().Clock().SetUtcSeconds(App().Clock().UtcSeconds() + 1);
            engine::SignalTestPeer::Raise(GameTimer().OneSecondTickIgnorePauseListener);
        }
    }
    // The clock moves before the event is sent: a day event on an unchanged date resets nothing,
    // as the ad test below checks.
    void NextDay()
    {
        App().Clock().SetUtcSeconds(App().Clock().UtcSeconds() + Day);
        LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    }
};

TEST_F(LotteryMgrTest, AFirstRunHasThreePoolsAtLevelOneAndThePreviewAtLevelOne)
{
    ASSERT_TRUE(Draws().Record());
    ASSERT_EQ(Draws().AllLotteryItems().size(), 3u);
    for (int type = 0; type < 3; ++type)
    {
        const LotteryItem& pool = *Draws().AllLotteryItems()[static_cast<std::size_t>(type)];
        EXPECT_EQ(pool.LotteryType(), type);
        EXPECT_EQ(pool.Lv(), 1);
        EXPECT_EQ(pool.CurCount(), 0);
        EXPECT_EQ(pool.AdRewardCount(), 11);
        EXPECT_EQ(pool.AdRemainTime, 0);
        EXPECT_TRUE(pool.TodayCanAd());
    }
    EXPECT_EQ(Draws().CurPreViewProbablyLv, 1);
    // The floats are compared exactly, so the preview has to hold the row's own values and not
    // recomputed ones.
    EXPECT_EQ(Draws().ProbablyPercents, Pool(Type::Equipment).GetLuckyLvTable(1)->ProbabilityPercent);
    EXPECT_EQ(LotteryMgr::GetTypeStr(1), "T10913");
    // Pools are numbered 0 to 2, so 3 is the first number past the end and gives an empty text.
    EXPECT_EQ(LotteryMgr::GetTypeStr(3), "");
}

// The luck level rises by one at most per draw, the rest stays counted; thresholds of the
// content: 30 at level 1, 60 at level 2, 90 at level 3, 300 at level 10.
TEST_F(LotteryMgrTest, TheLuckLevelRisesWithTheItemsDrawn)
{
    struct Case
    {
        std::int32_t lv, count, draw, lvAfter, countAfter;
    };
    // Worked: 20 + 11 = 31 passes 30 and leaves 1 at level 2; 10 + 85 = 95 passes 90 and leaves 5
    // at level 4. At level 10 the count still wraps, 290 + 35 - 300 = 25, but the level stays.
    const Case cases[] = {
        {1, 0, 11, 1, 11},  {1, 20, 11, 2, 1},     {1, 0, 35, 2, 5},
        {2, 10, 35, 2, 45}, {1, 0, 100, 2, 70}, // one level a draw: 70 stays for the next
        {3, 10, 85, 4, 5},  {10, 290, 35, 10, 25}, {10, 0, 35, 10, 35},
    };
    for (const Case& c : cases)
    {
        LotteryItem& pool = Pool(Type::Equipment);
        // The record is written directly, and Refresh then brings the pool in line with it before
        // the draw.
        pool.Record().Lv = c.lv;
        pool.Record().Count = c.count;
        pool.Refresh();
        // Taken by value and before the draw, because the draw may raise the level and the check
        // is against the old one.
        const std::vector<float> expected = pool.GetLuckyLvTable(c.lv)->ProbabilityPercent;
        EXPECT_EQ(pool.Lottery(c.draw), expected) << "the chances are those of the level before the rise";
        EXPECT_EQ(pool.Lv(), c.lvAfter) << c.lv << "/" << c.count << " + " << c.draw;
        EXPECT_EQ(pool.CurCount(), c.countAfter) << c.lv << "/" << c.count << " + " << c.draw;
    }
    // Each pool reads its own column.
    Pool(Type::Skill).Record().Lv = 4;
    Pool(Type::Skill).Refresh();
    // The row is asked for by a fixed level, so it does not matter which side of the comparison is
    // evaluated first.
    EXPECT_EQ(Pool(Type::Skill).Lottery(1), Pool(Type::Skill).GetLuckyLvTable(4)->SkillProbabilityPercent);
    EXPECT_EQ(Pool(Type::Partner).Lottery(1),
              Pool(Type::Partner).GetLuckyLvTable(1)->PartnerProbabilityPercent);
}

TEST_F(LotteryMgrTest, APoolDrawGrantsEveryItemAndSavesAtOnce)
{
    for (const Type type : {Type::Equipment, Type::Partner, Type::Skill})
    {
        const std::int64_t before = Copies(type);
        // The stored text is kept from before the draw; any difference afterwards shows that the
        // draw itself wrote the player's record, with no save called by the test.
        const std::string userBefore = StoredRecord(GameEnum::NetType::UserMgr);
        Draws().Lottery(static_cast<std::int32_t>(type), 35);
        EXPECT_EQ(Copies(type), before + 35);
        // A pool draw gives one line for each item, even for repeated items, unlike the box draw,
        // which merges them.
        ASSERT_EQ(Draws().LotteryRewardInfos.size(), 35u);
        for (const RewardInfo& line : Draws().LotteryRewardInfos)
            EXPECT_EQ(line.Count, 1.0);
        EXPECT_EQ(Draws().CurLotteryType, static_cast<std::int32_t>(type));
        EXPECT_NE(StoredRecord(GameEnum::NetType::UserMgr), userBefore)
            << "the items are kept before anything is shown";
        // Each pool starts at level 1 with count 0, so 35 items pass the threshold of 30 and leave
        // 5 at level 2.
        EXPECT_NE(StoredRecord(GameEnum::NetType::LotteryMgr).find("\"Lv\":2,\"Count\":5"),
                  std::string::npos);
    }
    // Each pool reports to its own task once, with the number of items as the value; the shared
    // task 1023 hears all three draws.
    EXPECT_EQ(m_Heard[GameEnum::TaskType::GenerateEquipment1011], std::vector<int>{35});
    EXPECT_EQ(m_Heard[GameEnum::TaskType::GeneratePartner1013], std::vector<int>{35});
    EXPECT_EQ(m_Heard[GameEnum::TaskType::GenerateSkill1012], std::vector<int>{35});
    EXPECT_EQ(m_Heard[GameEnum::TaskType::GenerateCount1023], (std::vector<int>{35, 35, 35}));

    // A type without a pool clears the result and does nothing else.
    const std::int64_t all = AllCopies();
    Draws().Lottery(7, 11);
    EXPECT_TRUE(Draws().LotteryRewardInfos.empty());
    EXPECT_EQ(AllCopies(), all);
}

// 100,000 seeded draws of each luck level's chances: every quality within four standard
// deviations of its chance (and a quality of chance 0 never).
TEST_F(LotteryMgrTest, TheQualitiesComeWithTheirChancesOverManyDraws)
{
    // The trailing underscore keeps the constant from hiding the fixture's Draws(), which is
    // called further down in this scope.
    constexpr int Draws_ = 100000;
    for (const std::int32_t lv : {1, 5, 10})
    {
        const LuckyLvTable* row = Pool(Type::Equipment).GetLuckyLvTable(lv);
        ASSERT_NE(row, nullptr);
        const std::int64_t before = AllCopies();
        const std::vector<RewardInfo> lines =
            Draws().Lottery(static_cast<std::int32_t>(Type::Equipment), Draws_, lv, false);
        EXPECT_EQ(AllCopies(), before) << "a box draw without autoReward grants nothing";
        // Indexed by quality, which starts at 1: the chance at position k belongs to counts[k +
        // 1], and slot 0 takes no part in the comparison.
        std::array<double, 8> counts{};
        double total = 0;
        std::set<std::int32_t> ids;
        for (const RewardInfo& line : lines)
        {
            EXPECT_TRUE(ids.insert(line.RewardId).second) << "one line per item";
            counts[static_cast<std::size_t>(GameHelper::GetQuality(line.RewardId))] += line.Count;
            total += line.Count;
        }
        ASSERT_EQ(total, Draws_);
        for (std::size_t k = 0; k < row->ProbabilityPercent.size(); ++k)
        {
            const double p = row->ProbabilityPercent[k];
            // For a chance of 0.62 the deviation is sqrt(100000 * 0.62 * 0.38), about 153.5, so
            // the count may be off by about 615 from 62000. The added 1 keeps the margin above
            // zero when the chance is 0 or 1.
            const double tolerance = 4.0 * std::sqrt(Draws_ * p * (1.0 - p)) + 1.0;
            EXPECT_NEAR(counts[k + 1], Draws_ * p, tolerance) << "level " << lv << " quality " << k + 1;
            if (p == 0.0)
            {
                // The margin of 1 would let a single stray item through, so a chance of 0 is
                // checked exactly.
                EXPECT_EQ(counts[k + 1], 0.0);
            }
        }
    }
}

TEST_F(LotteryMgrTest, ABoxDrawUsesTheEquipmentChancesMergesByIdAndLeavesThePool)
{
    LotteryItem& skills = Pool(Type::Skill);
    // Values unlike a fresh pool's make a change visible: if the 40 items were counted, 12 would
    // become 52.
    skills.Record().Lv = 3;
    skills.Record().Count = 12;
    skills.Refresh();
    const std::int64_t before = Copies(Type::Skill);
    const std::vector<RewardInfo> lines =
        Draws().Lottery(static_cast<std::int32_t>(Type::Skill), 40, -1, true);
    double total = 0;
    for (const RewardInfo& line : lines)
        total += line.Count;
    EXPECT_EQ(total, 40);
    EXPECT_LT(lines.size(), 40u) << "copies of one item share a line";
    EXPECT_EQ(Copies(Type::Skill), before + 40);
    EXPECT_EQ(skills.Lv(), 3);
    EXPECT_EQ(skills.CurCount(), 12);
    // A box draw hands its lines to the caller only; the shared result, which the result screen
    // shows, stays empty.
    EXPECT_TRUE(Draws().LotteryRewardInfos.empty());
    EXPECT_TRUE(m_Heard[GameEnum::TaskType::GenerateCount1023].empty());
    // A level without a row opens nothing.
    EXPECT_TRUE(Draws().Lottery(0, 3, 42, true).empty());
    // Level 42 was looked up as row 142, and the missing row is logged instead of being read.
    EXPECT_TRUE(Logged("LuckyLvTable has no row 142"));
    EXPECT_TRUE(Draws().Lottery(5, 3, -1, true).empty());
    EXPECT_EQ(Copies(Type::Skill), before + 40);
}

TEST_F(LotteryMgrTest, ChancesThatFallShortAndQualitiesWithoutItemsNeverIndexOutside)
{
    // Every roll passes these: the highest quality with a chance takes it.
    for (int i = 0; i < 50; ++i)
    {
        // The chances add up to one millionth, so practically every roll lies beyond them and
        // lands in the fallback; fifty repeats must all give a real item.
        const std::int32_t id = Draws().DrawItem(Type::Equipment, {0.0f, 0.000001f});
        ASSERT_NE(id, 0);
    }
    EXPECT_TRUE(Logged("add up to less than 1"));
    // No chance at all, and an empty list: nothing, logged.
    EXPECT_EQ(Draws().DrawItem(Type::Equipment, {}), 0);
    // Without any chance above 0 the fallback has no quality to choose, and the id 0 stands for no
    // item.
    EXPECT_EQ(Draws().DrawItem(Type::Equipment, {0.0f, 0.0f}), 0);
    // Quality 7 has no equipment: a neighbouring quality is drawn.
    const std::int32_t id = Draws().DrawItem(Type::Equipment, {0, 0, 0, 0, 0, 0, 1.0f});
    ASSERT_NE(id, 0);
    EXPECT_LE(static_cast<int>(GameHelper::GetQuality(id)), 6);
}

TEST_F(LotteryMgrTest, AdDrawsThreeADayThreeHundredSecondsApartEachOneItemMore)
{
    const std::int64_t before = Copies(Type::Partner);
    const std::int32_t partner = static_cast<std::int32_t>(Type::Partner);
    ASSERT_TRUE(Draws().LotteryByAd(partner));
    EXPECT_EQ(Draws().LotteryRewardInfos.size(), 11u);
    EXPECT_EQ(Pool(Type::Partner).AdRemainTime, 300);
    EXPECT_FALSE(Draws().LotteryByAd(partner)) << "cooldown";
    // One second short of the cooldown the ad is still refused; the next tick opens it.
    Tick(299);
    EXPECT_FALSE(Draws().LotteryByAd(partner));
    Tick(1);
    ASSERT_TRUE(Draws().LotteryByAd(partner));
    EXPECT_EQ(Draws().LotteryRewardInfos.size(), 12u);
    Tick(300);
    ASSERT_TRUE(Draws().LotteryByAd(partner));
    Tick(300);
    // The 300 seconds have passed once more, so only the daily count can refuse this one.
    EXPECT_FALSE(Draws().LotteryByAd(partner)) << "three a day";
    EXPECT_EQ(Copies(Type::Partner), before + 11 + 12 + 13);
    EXPECT_EQ(Pool(Type::Partner).TodayAdCount(), 3);

    // At the day change the count and the result go; the draw size stays.
    NextDay();
    EXPECT_EQ(Pool(Type::Partner).TodayAdCount(), 0);
    EXPECT_TRUE(Draws().LotteryRewardInfos.empty()) << "yesterday's result does not come up again";
    // Three ad draws raised the size from 11 to 14, and the day change does not take that back.
    EXPECT_EQ(Pool(Type::Partner).AdRewardCount(), 14);
    // The same day again (a second event) resets nothing.
    ASSERT_TRUE(Draws().LotteryByAd(partner));
    Tick(300);
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    // A reset on the repeated event would put the count back to 0 and open three more ads on the
    // same date.
    EXPECT_EQ(Pool(Type::Partner).TodayAdCount(), 1);
}

TEST_F(LotteryMgrTest, TheCooldownCarriesOverARestartAndAClockSetBackKeepsTheStoredTime)
{
    ASSERT_TRUE(Draws().LotteryByAd(0));
    App().Clock().SetUtcSeconds(App().Clock().UtcSeconds() + 100);
    Restart();
    // The load's frames may tick the timer's second once.
    EXPECT_GE(Pool(Type::Equipment).AdRemainTime, 199);
    EXPECT_LE(Pool(Type::Equipment).AdRemainTime, 200);
    EXPECT_EQ(Pool(Type::Equipment).TodayAdCount(), 1);
    EXPECT_EQ(Pool(Type::Equipment).AdRewardCount(), 12);

    // The clock was set back a day: the last ad time stays and the cooldown is never longer
    // than its 300 seconds...
    const std::int32_t last = Pool(Type::Equipment).Record().LastAdTime;
    App().Clock().SetUtcSeconds(App().Clock().UtcSeconds() - Day);
    Restart();
    EXPECT_EQ(Pool(Type::Equipment).AdRemainTime, 300);
    EXPECT_EQ(Pool(Type::Equipment).Record().LastAdTime, last);
    EXPECT_EQ(Pool(Type::Equipment).TodayAdCount(), 1) << "a clock set back starts no new day";
    // ...and set right again, the cooldown has run only the time that passed.
    App().Clock().SetUtcSeconds(App().Clock().UtcSeconds() + Day);
    // The day back and the day forward cancel out, so about 100 seconds have passed since the ad
    // and about 200 remain.
    Restart();
    // (Two loads' frames and their ticks.)
    EXPECT_GE(Pool(Type::Equipment).AdRemainTime, 195);
    EXPECT_LE(Pool(Type::Equipment).AdRemainTime, 200);
    // Only one of the three daily ads is used, so it is the cooldown that refuses here.
    EXPECT_FALSE(Pool(Type::Equipment).TodayCanAd());
}

TEST_F(LotteryMgrTest, APlayerAwayOverNightFindsTheAdCountsResetAtLoad)
{
    ASSERT_TRUE(Draws().LotteryByAd(2));
    App().Clock().SetUtcSeconds(App().Clock().UtcSeconds() + Day);
    // No day event is sent here: the load itself has to notice the new date.
    Restart();
    EXPECT_EQ(Pool(Type::Skill).TodayAdCount(), 0);
    EXPECT_EQ(Pool(Type::Skill).AdRemainTime, 0);
    EXPECT_EQ(Pool(Type::Skill).AdRewardCount(), 12);
}

TEST_F(LotteryMgrTest, ThePreviewStepsBetweenOneAndTen)
{
    Draws().PreProbably();
    EXPECT_EQ(Draws().CurPreViewProbablyLv, 1);
    // Nine steps lead from 1 to 10; the other three must be stopped at the top.
    for (int i = 0; i < 12; ++i)
        Draws().NextProbably();
    EXPECT_EQ(Draws().CurPreViewProbablyLv, 10);
    EXPECT_TRUE(Draws().CurPreViewProbablyLvIsMax);
    EXPECT_EQ(Draws().ProbablyPercents, Pool(Type::Equipment).GetLuckyLvTable(10)->ProbabilityPercent);
    Draws().PreProbably();
    EXPECT_FALSE(Draws().CurPreViewProbablyLvIsMax);
}

} // namespace
} // namespace liveops_test

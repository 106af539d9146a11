/*
 * Checks how the mining tools are counted, recovered, spent and granted while the test controls
 * the clock. The recovery tests write a starting state into Record(), move App().Clock() and let
 * Digger() work out the result, either in OnBalance or in the tick that RunFrames drives. Both
 * ways must agree, because recovery follows from the stored lastTakeTime and not from counted
 * frames. RestartDigger puts a fresh start of the game on the same record, so what a test expects
 * after it must have come from the record.
 */
#include "MiningFixture.h"
#include "support/SignalTestPeer.h"

#include "core/events/EventManager.h"
#include "core/timer/Timer.h"
#include "mining/DiggerBasePropInfo.h"
#include "mining/HoeProp.h"
#include "tables/rows/RandomRewardTable.h"

#include <gtest/gtest.h>

#include <set>

namespace mining_test
{
namespace
{

using Tools = MiningFixture;

// Reads the game's own timer, so the times written into a record follow every move of
// App().Clock().
std::int64_t Now()
{
    return LumoFrameWork::Timer::GetNowUnix();
}

TEST_F(Tools, ANewRecordStartsWithTheTableCounts)
{
    // MineTable: hoe 30 of 30 every 10 min, drill 3 of 5, bomb 3 of 5; stone is no tool.
    EXPECT_DOUBLE_EQ(Digger().hoe(), 30.0);
    EXPECT_DOUBLE_EQ(Digger().GetHoeMaxCount(), 30.0);
    EXPECT_DOUBLE_EQ(Digger().drill(), 3.0);
    EXPECT_DOUBLE_EQ(Digger().bomb(), 3.0);
    // Two numberings meet here: the records carry reward ids such as 1194, while Digger's calls
    // take prop ids such as 19 for the same hoe.
    EXPECT_EQ(Record().hoeNetData->id, 1194);
    EXPECT_EQ(Record().drillNetData->id, 1196);
    EXPECT_EQ(Record().bombNetData->id, 1197);
    EXPECT_EQ(Digger().GetAdTotalCount(19), 3);
    EXPECT_EQ(Digger().GetRewardAdNum(19), 10);
    // An id without a prop answers -1, which cannot be mistaken for an empty tool's 0.
    EXPECT_EQ(Digger().GetPropCount(99), -1.0);
}

// One row holds the state put into the hoe's record and what OnBalance must make of it.
struct CatchUpCase
{
    const char* name;
    double count;
    double bonus;
    // The share taken off the period: 0.1 turns 600 seconds into 540.
    double accCd;
    std::int32_t recoveryNum;
    // seconds since the period started; negative: it starts in the future (clock set back)
    std::int64_t away;
    double expectedCount;
    // expected lastTakeTime − now, and seconds until the next tool
    std::int64_t expectedLast;
    // -1 stands for a full hoe, which has neither a countdown nor a tick; expectedLast is then not
    // checked.
    std::int32_t expectedRemain;
};

// Whole periods are paid and the rest is kept by moving lastTakeTime. In "faster period" 2000
// seconds hold three periods of 540, so 20 becomes 23, the start lands 380 seconds back and 160
// remain. In "bonus maximum, long away" ten periods would give 39, but the maximum of 30 + 5 stops
// it at 35. "first opening" puts lastTakeTime at about zero, which simply counts as a very long
// absence.
TEST_F(Tools, TheHoeCatchesUpOneRecoveryPerElapsedPeriodUpToItsMaximum)
{
    const CatchUpCase cases[] = {
        {"one hour", 20, 0, 0.0, 1, 3600, 26, 0, 600},
        {"one day", 20, 0, 0.0, 1, 86400, 30, 0, -1},
        {"faster period", 20, 0, 0.1, 1, 2000, 23, -380, 160},
        {"bonus maximum", 29, 5, 0.0, 1, 1800, 32, 0, 600},
        {"bonus maximum, long away", 29, 5, 0.0, 1, 6000, 35, 0, -1},
        {"two per period", 20, 0, 0.0, 2, 1800, 26, 0, 600},
        // The period's start stays where it was: nothing passes until the clock reaches it.
        {"clock set back", 20, 0, 0.0, 1, -5000, 20, 5000, 600},
        {"first opening", 0, 0, 0.0, 1, Now(), 30, 0, -1},
    };
    for (const CatchUpCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        HoeProp& hoe = *Digger().cubeManager->hoe;
        // The cases share one hoe. Without this reset, a tick or countdown left by the case before
        // could pass for the result of this one.
        hoe.RemoveTick();
        hoe.nextCanTakeRemainTime = -1;
        NetCubePropNetData& record = *Record().hoeNetData;
        record.curCount = c.count;
        record.maxCountAdd = c.bonus;
        record.recoverAccCD = c.accCd;
        hoe.recoveryNum = c.recoveryNum;
        const std::int64_t now = Now();
        record.lastTakeTime = static_cast<std::int32_t>(now - c.away);
        Digger().OnBalance();
        EXPECT_DOUBLE_EQ(hoe.count(), c.expectedCount);
        if (c.expectedRemain >= 0)
        {
            EXPECT_EQ(record.lastTakeTime - now, c.expectedLast);
            EXPECT_EQ(hoe.nextCanTakeRemainTime, c.expectedRemain);
            EXPECT_TRUE(hoe.IsTicking());
        }
        else
        {
            EXPECT_EQ(hoe.nextCanTakeRemainTime, -1);
            EXPECT_FALSE(hoe.IsTicking());
        }
    }
}

// Were any recovery paid, 100000 seconds at the usual 600 would fill the hoe, so a wrong result
// shows at once. A period of zero must also never be divided by.
TEST_F(Tools, APeriodOfZeroOrLessRecoversNothing)
{
    HoeProp& hoe = *Digger().cubeManager->hoe;
    Record().hoeNetData->curCount = 10;
    Record().hoeNetData->lastTakeTime = static_cast<std::int32_t>(Now() - 100000);
    // The reductions give 10 * (1 - 1.0) = 0 and 10 * (1 - 1.5) = -5, beside the plain period of
    // 0.
    for (const auto& [cd, acc] : {std::pair{0, 0.0}, std::pair{10, 1.0}, std::pair{10, 1.5}})
    {
        hoe.recoveryCD = cd;
        Record().hoeNetData->recoverAccCD = acc;
        Digger().OnBalance();
        Digger().CostReward(19, 1);
        EXPECT_FALSE(hoe.IsTicking());
    }
    // Only the three spends of one count: 10 - 3 = 7.
    EXPECT_DOUBLE_EQ(hoe.count(), 7.0);
}

// A full hoe has no tick, so the spend has to start one; the tick then ends itself when the second
// hoe is back.
TEST_F(Tools, ASpendStartsTheTickWhichStopsAtTheMaximum)
{
    HoeProp& hoe = *Digger().cubeManager->hoe;
    std::vector<std::int32_t> countdown;
    auto cd = Digger().OnChangeHoeCDUI.Connect([&countdown](std::int32_t s) { countdown.push_back(s); });
    Digger().CostReward(19, 2);
    EXPECT_DOUBLE_EQ(Digger().hoe(), 28.0);
    ASSERT_TRUE(hoe.IsTicking());
    // Enough frames for a countdown to be sent, far too few for a recovery.
    RunFrames(70);
    ASSERT_FALSE(countdown.empty());
    EXPECT_GT(countdown.back(), 0);
    EXPECT_DOUBLE_EQ(Digger().hoe(), 28.0);
    for (int period = 0; period < 2; ++period)
    {
        // The clock jumps a whole period, and the few frames after it let the tick notice. Each
        // pass returns one hoe: 28, 29, 30.
        App().Clock().AdvanceSeconds(600);
        RunFrames(3);
    }
    EXPECT_DOUBLE_EQ(Digger().hoe(), 30.0);
    EXPECT_FALSE(hoe.IsTicking());
    EXPECT_EQ(countdown.back(), -1);
}

TEST_F(Tools, RewardedAdsGrantUpToTheDailyLimitAndRestartOnceANewDay)
{
    // The fourth call is over the limit of 3 and grants nothing. The three that count give 2
    // drills each, and 3 + 6 = 9 shows that ad grants are not held to the table's maximum of 5.
    for (int i = 0; i < 4; ++i)
        Digger().DiggerUseTodayAd(20);
    EXPECT_DOUBLE_EQ(Digger().drill(), 3.0 + 3 * 2);
    EXPECT_EQ(Digger().GetAdCount(20), 3);
    EXPECT_FALSE(Digger().GetAdsStatus(20));

    // The same day (and a clock set back) restarts nothing.
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    // The day event alone proves nothing: the date has to be later than the recorded one, or
    // setting the clock back would hand out fresh ads.
    App().Clock().SetBackSeconds(86400);
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    EXPECT_EQ(Digger().GetAdCount(20), 3);
    RestartDigger();
    EXPECT_EQ(Digger().GetAdCount(20), 3);

    // One day back and two forward lands on the day after the first ads.
    App().Clock().AdvanceSeconds(2 * 86400);
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    EXPECT_EQ(Digger().GetAdCount(20), 0);
    Digger().DiggerUseTodayAd(20);
    // The new day is already on record, so a second event within it leaves the count at 1.
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    EXPECT_EQ(Digger().GetAdCount(20), 1);

    // A restart on a later day restarts them too, from the record's own date.
    Digger().DiggerUseTodayAd(20);
    App().Clock().AdvanceSeconds(30 * 86400);
    RestartDigger();
    EXPECT_EQ(Digger().GetAdCount(20), 0);
}

// The clock set back a day, the screen opened, the clock set right, the screen opened again:
// only the minute that really passed counts, running and across restarts.
TEST_F(Tools, AClockSetBackAndRestoredPaysOnlyTheTimeThatPassed)
{
    // The second pass rebuilds Digger() at each clock change, so the hoe is looked up again every
    // time and no reference is kept across a restart.
    for (const bool restart : {false, true})
    {
        SCOPED_TRACE(restart ? "between runs" : "running");
        Record().hoeNetData->curCount = 20;
        Record().hoeNetData->lastTakeTime = static_cast<std::int32_t>(Now());
        const std::int32_t start = Record().hoeNetData->lastTakeTime;
        Digger().OnBalance();
        for (int round = 0; round < 3; ++round)
        {
            App().Clock().SetBackSeconds(86400);
            if (restart) RestartDigger();
            Digger().OnBalance();
            EXPECT_DOUBLE_EQ(Digger().hoe(), 20.0);
            // The start must not follow the clock backwards. Moved to the earlier time, it would
            // make the restored clock look like a day away, worth 144 periods.
            EXPECT_EQ(Record().hoeNetData->lastTakeTime, start);
            EXPECT_EQ(Digger().cubeManager->hoe->nextCanTakeRemainTime, 600);
            App().Clock().SetUtcSeconds(App().Clock().UtcSeconds() + 86400);
            App().Clock().AdvanceSeconds(20); // the real time between the openings
            if (restart) RestartDigger();
            Digger().OnBalance();
            EXPECT_DOUBLE_EQ(Digger().hoe(), 20.0) << round;
        }
        // A minute and the frames of the restarts.
        EXPECT_LE(Digger().cubeManager->hoe->nextCanTakeRemainTime, 600 - 60);
        // Three rounds of 20 seconds leave 540 of the 600; the lower bound allows 30 more for
        // frames that ran.
        EXPECT_GE(Digger().cubeManager->hoe->nextCanTakeRemainTime, 600 - 90);
        EXPECT_TRUE(Digger().cubeManager->hoe->IsTicking());
    }
}

// Time away is one rule whether the screen's tick ran through it or the game was closed.
TEST_F(Tools, TimeAwayCountsEveryPeriodWhetherTickingOrClosed)
{
    for (const bool closed : {false, true})
    {
        SCOPED_TRACE(closed ? "game closed" : "tick running");
        // Starting at 10 leaves room for all twelve periods below the maximum of 30, so the cap
        // cannot hide a lost or doubled one.
        Record().hoeNetData->curCount = 10;
        Record().hoeNetData->lastTakeTime = static_cast<std::int32_t>(Now());
        Digger().OnBalance();
        ASSERT_TRUE(Digger().cubeManager->hoe->IsTicking());
        App().Clock().AdvanceSeconds(2 * 3600 + 30); // a suspend of 12 periods and a bit
        if (closed)
        {
            RestartDigger();
            Digger().OnBalance();
        }
        else
            RunFrames(3);
        EXPECT_DOUBLE_EQ(Digger().hoe(), 22.0);
        // 7230 seconds are twelve periods and 30 over, so 570 remain, less the frames that ran.
        EXPECT_GE(Digger().cubeManager->hoe->nextCanTakeRemainTime, 500);
        EXPECT_LE(Digger().cubeManager->hoe->nextCanTakeRemainTime, 570);
    }
}

// A clock set back while the tick runs shows no countdown longer than the period, and setting
// it right goes on from where the period was.
TEST_F(Tools, TheCountdownStaysWithinItsPeriodWhileTheClockIsBehind)
{
    Record().hoeNetData->curCount = 20;
    Record().hoeNetData->lastTakeTime = static_cast<std::int32_t>(Now());
    Digger().OnBalance();
    std::vector<std::int32_t> countdown;
    auto cd = Digger().OnChangeHoeCDUI.Connect([&countdown](std::int32_t s) { countdown.push_back(s); });
    // Puts the period 110 seconds in, so a start that was lost later can be told from one that was
    // kept.
    App().Clock().AdvanceSeconds(110);
    RunFrames(3);
    App().Clock().SetBackSeconds(86400);
    RunFrames(70);
    ASSERT_FALSE(countdown.empty());
    for (const std::int32_t s : countdown)
        EXPECT_LE(s, 600);
    EXPECT_EQ(countdown.back(), 600);
    EXPECT_DOUBLE_EQ(Digger().hoe(), 20.0);
    App().Clock().SetUtcSeconds(App().Clock().UtcSeconds() + 86400);
    RunFrames(70); // past the next one-second tick
    EXPECT_DOUBLE_EQ(Digger().hoe(), 20.0);
    // About 490 seconds remain if the 110 before the change still count; a period begun anew would
    // show nearly 600.
    EXPECT_LT(countdown.back(), 500);
}

TEST_F(Tools, StoneIsProducedWithItsPowerAndSpentOnlyWhenHeld)
{
    // The power is an extra share: producing 10 stores 10 * 1.5 = 15, while GetProduceCount
    // answers the extra 5 alone.
    Record().mineNetPower = 0.5;
    std::vector<double> seen;
    auto stone = User().OnMineStoneChangeEvent.Connect([&seen](double v) { seen.push_back(v); });
    Digger().Produce(18, 10);
    EXPECT_DOUBLE_EQ(Digger().stone(), 15.0);
    EXPECT_DOUBLE_EQ(Digger().GetProduceCount(18, 10), 5.0);
    // A cost above the balance is refused whole and not taken down to zero. The change event is
    // still sent, hence the second 15 in the list below.
    Digger().CostReward(18, 20);
    EXPECT_DOUBLE_EQ(Digger().stone(), 15.0);
    Digger().CostReward(18, 5);
    EXPECT_DOUBLE_EQ(Digger().stone(), 10.0);
    EXPECT_EQ(seen, (std::vector<double>{15.0, 15.0, 10.0}));
}

TEST_F(Tools, UserMgrReadsTheBalancesOnlyWhileMiningIsLoaded)
{
    EXPECT_DOUBLE_EQ(User().MineHoe(), 30.0);
    // Added rewards may pass the maximum: 30 + 5 gives 35 although the table stops recovery at 30.
    User().AddReward(1194, 5, true);
    EXPECT_DOUBLE_EQ(Digger().hoe(), 35.0);
    EXPECT_TRUE(User().CanCost(1196, 3));
    EXPECT_FALSE(User().CanCost(1196, 4));
    // With the manager gone its pointer is cleared, and the balances read 0 instead of reaching
    // through it.
    DropDigger();
    EXPECT_EQ(User().diggerMgr, nullptr);
    EXPECT_DOUBLE_EQ(User().MineHoe(), 0.0);
    EXPECT_DOUBLE_EQ(User().MineStone(), 0.0);
}

TEST_F(Tools, TheRandomRewardDrawsOverTheChancesTheTableUses)
{
    RandomRewardTable never;
    never.Id = 900;
    never.RewardType = 77;
    never.RewardId = {1, 2};
    never.RewardProbabilityPercent = {0.0f, 1.0f};
    never.RewardNum = {10, 20};
    RandomRewardTable halves = never;
    halves.RewardType = 78;
    halves.RewardProbabilityPercent = {0.5f, 0.5f};
    // Replaces the rows with two local ones, held by pointer, so the draws below meet only types
    // 77 and 78.
    Digger().randomRewardTables = {&never, &halves};

    std::int32_t id = -5;
    std::int32_t num = -6;
    // An unknown type answers false and leaves both outputs as they were, which the odd starting
    // values make visible.
    EXPECT_FALSE(Digger().GetRandomReward(79, id, num));
    EXPECT_EQ(id, -5);
    EXPECT_EQ(num, -6);

    std::set<std::int32_t> drawn;
    for (int i = 0; i < 300; ++i)
    {
        ASSERT_TRUE(Digger().GetRandomReward(77, id, num));
        // An entry of chance 0 is never drawn.
        EXPECT_EQ(id, 2);
        EXPECT_EQ(num, 20);
        ASSERT_TRUE(Digger().GetRandomReward(78, id, num));
        // With even chances, 300 draws that miss one of the two ids are practically impossible, so
        // the set comparison is stable.
        drawn.insert(id);
    }
    EXPECT_EQ(drawn, (std::set<std::int32_t>{1, 2}));
}

TEST_F(Tools, FactorsFeedTheHoeAndTheStonePower)
{
    int hoeUi = 0;
    auto ui = Digger().OnChangeHoeUI.Connect([&hoeUi] { ++hoeUi; });
    // One factor change refreshes both the hoe's bonus maximum and the stone power. The results
    // are compared with what User() reports, so no factor value is fixed here.
    engine::SignalTestPeer::Raise(User().OnFactorChangeEvent);
    EXPECT_EQ(hoeUi, 1);
    EXPECT_DOUBLE_EQ(Record().hoeNetData->maxCountAdd,
                     User().GetAllFactors(GameEnum::AttType::AddMineHoeMax));
    EXPECT_DOUBLE_EQ(Record().mineNetPower, User().GetAllFactors(GameEnum::AttType::AddMineStonePower));
}

} // namespace
} // namespace mining_test

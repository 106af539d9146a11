/*
 * Tests the research manager from the start of a research to its end by clock, by ad or by gems,
 * along with the daily ad count, the factor hook and the saved record. The tests shape table rows
 * in memory, raise nodes directly with Add() and set the test clock. Setting the clock changes
 * what the time queries answer at once, but a research whose time is up ends only when the
 * one-second tick runs, so the tests run frames after moving it. Ending with gems needs no tick.
 */
#include "ResearchFixture.h"

#include "ServiceChecks.h"

#include "core/save/INetHandler.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "tables/rows/TechTreeTable.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace player_test
{
namespace
{

constexpr std::int32_t First = 70001;  // AddResearchTime, 5 levels, 1 minute, no prerequisite
constexpr std::int32_t Second = 70002; // AddCoin, 10 levels, 2 minutes, needs First at 5

} // namespace

TEST_F(ResearchFixture, ANewRecordHasOneIdleNodePerRowAndTheFirstSelected)
{
    const auto rows = Tables().GetTables<TechTreeTable>();
    ASSERT_TRUE(rows);
    ASSERT_EQ(Research().AllResearchInfos().size(), rows->size());
    EXPECT_TRUE(Record().UnLock);
    EXPECT_FALSE(Research().Researching());
    EXPECT_EQ(Research().CurSelectedResearchInfo(), &Node(First));
    EXPECT_EQ(Node(First).CurState(), 1);
    // Locked, because it needs First at level 5 and First starts at 0.
    EXPECT_EQ(Node(Second).CurState(), 0);
    EXPECT_EQ(Research().TotalAdsLimit(), 0);
    EXPECT_DOUBLE_EQ(Research().ImmediateCostCount(), 0.0);
    EXPECT_FALSE(Research().CanImmediateCost());
    EXPECT_FALSE(Research().GetGemReward());
    EXPECT_FALSE(Research().StartResearch(99999));
}

TEST_F(ResearchFixture, GemAndOreChangesRefreshTheScreenUntilDisposed)
{
    int changes = 0;
    engine::Connection changed = Research().OnChangedEvent.Connect([&changes] { ++changes; });
    // One gem change and one ore change make two refreshes; the same two calls after Dispose() add
    // none.
    User().SetGems(User().Gems() + 10);
    User().OnMineStoneChanged(3);
    EXPECT_EQ(changes, 2);
    Research().Dispose();
    User().SetGems(User().Gems() + 10);
    User().OnMineStoneChanged(4);
    EXPECT_EQ(changes, 2);
}

// Dispose leaves no handler of the manager on the timer's tick or the player's currencies, and
// takes its factor hook back.
TEST_F(ResearchFixture, DisposeLeavesNoHandlerConnected)
{
    // Built while the manager is still connected, so the later check for -1 means that exactly one
    // handler has left each of the three sources.
    const HandlerCounts handlers({
        {"one-second tick", [this] { return GameTimer().OneSecondTickIgnorePauseListener.Count(); }},
        {"gems changed", [this] { return User().OnGemsChangeEvent.Count(); }},
        {"ore changed", [this] { return User().OnMineStoneChangeEvent.Count(); }},
    });
    ASSERT_TRUE(User().OnGetResearchInfosFactors);
    Research().Dispose();
    EXPECT_TRUE(handlers.Moved(-1));
    EXPECT_FALSE(User().OnGetResearchInfosFactors);
}

// Without its user manager and timer the manager says so once, naming both, builds no node and
// hands the loading sequence on.
TEST_F(ResearchFixture, MissingRequiredServicesAreLoggedOnceAndNothingIsBuilt)
{
    ResearchMgr research;
    // The save manager, the tables and the unlock manager are supplied, while the user manager and
    // the timer are left out. The log therefore has to name the missing two and must not name the
    // unlock manager.
    const LoadWithout load = LoadFrom({&m_SaveMgr, &m_Tables, Extra<UnLockMgr>()}, research, "ResearchMgr");
    EXPECT_TRUE(load.calledBack);
    EXPECT_TRUE(load.NamesOnce({"UserMgr", "Timer"}, {"UnLockMgr"}));
    EXPECT_TRUE(research.AllResearchInfos().empty());
    // Even a price of 0 is refused when there is no user manager to ask.
    EXPECT_FALSE(research.CanCost(1, 0.0));
    // Dispose() also has to cope with a manager that never got its user manager or timer.
    research.Dispose();
}

TEST_F(ResearchFixture, StartUsesTheTreesOwnResearchTimeFactor)
{
    Row(First).IncrementValuePercent = 0.25f;
    Row(Second).NeedTime = 10;
    // Adds a level straight to the node, so the factor is in place without running a research
    // first.
    ASSERT_TRUE(Node(First).Add());
    EXPECT_DOUBLE_EQ(Research().ResearchTimeFactor(), 0.25);

    const std::int64_t start = Now();
    ASSERT_TRUE(Research().StartLvUpResearch(Second));
    EXPECT_TRUE(Research().Researching());
    EXPECT_EQ(Research().ResearchingId(), Second);
    // 10 minutes are 600 seconds, and a factor of 0.25 takes a quarter off: 600 * (1 - 0.25) =
    // 450.
    EXPECT_EQ(Record().FinishedTime, start + 450);
    EXPECT_EQ(Research().RemainingTime(), 450);
    // One at a time.
    EXPECT_FALSE(Research().StartResearch(First));
    EXPECT_EQ(Research().ResearchingId(), Second);
}

TEST_F(ResearchFixture, AFactorOfOneOrMoreFinishesAtOnceNotInThePast)
{
    // Unbounded, this would give 120 * (1 - 1.5) = -60 seconds, a finish before the start. The
    // time stops at 0, so the finish equals the start.
    Row(First).IncrementValuePercent = 1.5f;
    ASSERT_TRUE(Node(First).Add());
    const std::int64_t start = Now();
    ASSERT_TRUE(Research().StartResearch(Second));
    EXPECT_EQ(Record().FinishedTime, start);
    // Even with no time left the research is still running after the start call; the tick ends it.
    ASSERT_TRUE(RunUntil([this] { return !Research().Researching(); }, 200));
    EXPECT_EQ(Node(Second).CurCount(), 1);
}

TEST_F(ResearchFixture, InstantPriceCountsWholeMinutesLeftAndNeverPays)
{
    Row(Second).NeedTime = 10;
    Row(Second).PerMinCostNum = 5;
    ASSERT_TRUE(Research().StartResearch(Second));
    const std::int64_t finished = Record().FinishedTime;
    struct Case
    {
        std::int64_t left;
        double price;
    };
    // Seconds are cut down to whole minutes and multiplied by 5: 150 seconds count as 2 minutes
    // and cost 10, while 59 seconds cost nothing. Past the finish the price stays 0 and does not
    // turn negative.
    const Case cases[] = {{150, 10.0}, {120, 10.0}, {60, 5.0}, {59, 0.0}, {1, 0.0}, {0, 0.0}, {-30, 0.0}};
    for (const Case& c : cases)
    {
        // No frames run in this loop, so the tick cannot end the research, and the remaining time
        // can be read down to -30.
        SetClock(finished - c.left);
        EXPECT_EQ(Research().RemainingTime(), c.left);
        EXPECT_DOUBLE_EQ(Research().ImmediateCostCount(), c.price) << c.left << " seconds left";
    }
}

TEST_F(ResearchFixture, GemsFinishTheResearchAndRaiseTheFactors)
{
    int factorChanges = 0;
    engine::Connection factors = User().OnFactorChangeEvent.Connect([&factorChanges] { ++factorChanges; });
    ASSERT_TRUE(Research().StartResearch(First));
    // Pays in the very item that the node's row names as its price, with far more than one minute
    // can cost.
    User().AddReward(Node(First).PerMinCostId(), 1000.0, false);
    EXPECT_TRUE(Research().CanImmediateCost());
    ASSERT_TRUE(Research().GetGemReward());
    EXPECT_FALSE(Research().Researching());
    // Ending a research clears the id and the finish time to 0 as well as the running flag.
    EXPECT_EQ(Record().Id, 0);
    EXPECT_EQ(Record().FinishedTime, 0);
    EXPECT_EQ(Node(First).CurCount(), 1);
    EXPECT_EQ(factorChanges, 1);
}

TEST_F(ResearchFixture, TheHookAnswersThePlayersFactorSums)
{
    ASSERT_TRUE(User().OnGetResearchInfosFactors);
    const double before = User().GetAllFactors(GameEnum::AttType::AddCoin);
    // Second opens when First stands at 5, so these five levels have to come before any level of
    // Second.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Node(First).Add());
    ASSERT_EQ(Node(Second).CurState(), 1);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Node(Second).Add());
    const double expected = 3 * static_cast<double>(Row(Second).IncrementValuePercent);
    EXPECT_DOUBLE_EQ(Research().GetResearchInfosFactors(GameEnum::AttType::AddCoin), expected);
    EXPECT_DOUBLE_EQ(User().GetResearchInfosFactors(GameEnum::AttType::AddCoin), expected);
    // Research is added to this sum and does not multiply it. The tolerance is there because
    // subtracting two sums leaves a rounding error.
    EXPECT_NEAR(User().GetAllFactors(GameEnum::AttType::AddCoin) - before, expected, 1e-12);
    // No node raises crit hurt.
    EXPECT_DOUBLE_EQ(Research().GetResearchInfosFactors(GameEnum::AttType::CritHurt), 0.0);

    // Disposed, research adds nothing any more.
    Research().Dispose();
    // The hook itself is taken away, so the player's sum falls back to 0 without calling the
    // disposed manager.
    EXPECT_FALSE(User().OnGetResearchInfosFactors);
    EXPECT_DOUBLE_EQ(User().GetResearchInfosFactors(GameEnum::AttType::AddCoin), 0.0);
}

TEST_F(ResearchFixture, AnAdTakesItsMinutesOffAndTheNextTickFinishes)
{
    ASSERT_TRUE(Research().StartResearch(Second));
    // The first research of the day fills the day's ads from its node's row.
    EXPECT_EQ(Research().AdsLimit(), Row(Second).AdsLimit);
    EXPECT_EQ(Research().TotalAdsLimit(), Row(Second).AdsLimit);
    // The next midnight in the fixture's time zone, 16 hours after the start at 08:00 local;
    // midnight in UTC would be 8 hours later.
    EXPECT_EQ(Record().AdsResetTime, FirstMidnight);
    const std::int32_t finished = Record().FinishedTime;
    ASSERT_TRUE(Research().GetAdsReward());
    // One ad takes 300 seconds off. The research lasts 120, so its finish now lies 180 seconds in
    // the past, yet it goes on running until the tick sees it.
    EXPECT_EQ(Record().FinishedTime, finished - 300);
    EXPECT_EQ(Research().AdsLimit(), Row(Second).AdsLimit - 1);
    ASSERT_TRUE(Research().Researching());
    ASSERT_TRUE(RunUntil([this] { return !Research().Researching(); }, 200));
    EXPECT_EQ(Node(Second).CurCount(), 1);
}

TEST_F(ResearchFixture, NoAdIsLeftAtZeroAndNothingChanges)
{
    EXPECT_FALSE(Research().GetAdsReward());
    Row(Second).NeedTime = 60;
    // No frames run while the ads are used up, so the research cannot end in between and every
    // refusal below is due to the count.
    ASSERT_TRUE(Research().StartResearch(Second));
    const std::int32_t ads = Research().AdsLimit();
    ASSERT_GT(ads, 0);
    for (int i = 0; i < ads; ++i)
        ASSERT_TRUE(Research().GetAdsReward());
    EXPECT_EQ(Research().AdsLimit(), 0);
    const std::int32_t finished = Record().FinishedTime;
    int changes = 0;
    // Connected after the ads are used, so it counts only what the refused call raises.
    engine::Connection changed = Research().OnChangedEvent.Connect([&changes] { ++changes; });
    EXPECT_FALSE(Research().GetAdsReward());
    EXPECT_EQ(Research().AdsLimit(), 0);
    EXPECT_EQ(Record().FinishedTime, finished);
    EXPECT_EQ(changes, 0);
}

TEST_F(ResearchFixture, TheDaysAdsCarryOverAndRefillOncePerNewDate)
{
    const std::int32_t full = Row(First).AdsLimit;
    ASSERT_TRUE(Research().StartResearch(First));
    ASSERT_TRUE(Research().GetAdsReward());
    // Ends the research at once, without moving the clock, so the day stays the same for the next
    // start.
    ASSERT_TRUE(Research().GetGemReward());
    // The same day: the count carries over to the next research.
    ASSERT_TRUE(Research().StartResearch(First));
    EXPECT_EQ(Research().AdsLimit(), full - 1);
    ASSERT_TRUE(Research().GetGemReward());
    // An idle midnight refills nothing; the next research on the new date does.
    SetClock(FirstMidnight + 3600);
    // It is now 01:00 on the new date and the tick has run, but with no research running the count
    // stays as it was.
    RunFrames(70);
    EXPECT_EQ(Research().AdsLimit(), full - 1);
    ASSERT_TRUE(Research().StartResearch(First));
    EXPECT_EQ(Research().AdsLimit(), full);
    // The refill moves the reset on by one day, to the midnight after the current one.
    EXPECT_EQ(Record().AdsResetTime, FirstMidnight + 86400);
    ASSERT_TRUE(Research().GetAdsReward());

    // The clock goes back a day: the refill is pulled back to the next midnight from then...
    SetClock(FirstMidnight - 3600);
    RunFrames(70);
    // The clock stands at 23:00 on the first day, so the reset moves back by 86400 seconds to the
    // midnight one hour ahead.
    EXPECT_EQ(Record().AdsResetTime, FirstMidnight);
    EXPECT_EQ(Research().AdsLimit(), full - 1);
    // ...and reaching that date again refills nothing: it has had its ads.
    SetClock(FirstMidnight + 60);
    RunFrames(70);
    EXPECT_EQ(Research().AdsLimit(), full - 1);
    // The reset time moves on again although the count does not: passing midnight and refilling
    // are separate steps.
    EXPECT_EQ(Record().AdsResetTime, FirstMidnight + 86400);
}

TEST_F(ResearchFixture, AClockSetBackKeepsTheResearchWithinItsTime)
{
    ASSERT_TRUE(Research().StartResearch(Second));
    const std::int64_t duration = Research().RemainingTime();
    ASSERT_EQ(duration, 120);
    const std::int32_t finish = Record().FinishedTime;
    // With the clock a day back, the plain difference to the finish is 86400 + 120 = 86520
    // seconds. The manager reports no more than the 120 that the research takes, which also keeps
    // the price to two minutes.
    SetClock(Now() - 86400);
    RunFrames(70);
    ASSERT_TRUE(Research().Researching());
    EXPECT_EQ(Research().RemainingTime(), duration);
    EXPECT_LE(Research().ImmediateCostCount(), Row(Second).PerMinCostNum * 2.0);
    EXPECT_EQ(Record().FinishedTime, finish) << "a clock set back moves nothing stored";
    // Set right again: only the time that really passed counts, so it still runs...
    SetClock(Now() + 86400);
    RunFrames(70);
    ASSERT_TRUE(Research().Researching());
    // Only the frames run so far have used up time, a few seconds of the 120, so well over 100
    // remain.
    EXPECT_GT(Research().RemainingTime(), 100);
    EXPECT_EQ(Record().FinishedTime, finish);
    // ...and ends at its own finish.
    SetClock(finish);
    ASSERT_TRUE(RunUntil([this] { return !Research().Researching(); }, 200));
    EXPECT_EQ(Node(Second).CurCount(), 1);
}

TEST_F(ResearchFixture, ARestartInTheMiddleOfAResearchReadsBackTheSameState)
{
    // Long enough that the shorter time from First, one ad of 300 seconds and the 10 seconds below
    // do not end the research before the restart.
    Row(Second).NeedTime = 30;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Node(First).Add());
    Research().SelectResearchInfo(Second);
    ASSERT_TRUE(Research().StartResearch(Second));
    ASSERT_TRUE(Research().GetAdsReward());
    Pass(10);
    ASSERT_TRUE(Research().Researching());
    // A copy, since the record is loaded anew by the restart; a reference would not keep the old
    // values.
    const NetResearch before = Record();

    Restart();
    const NetResearch& after = Record();
    EXPECT_EQ(after.Researching, before.Researching);
    EXPECT_EQ(after.Id, before.Id);
    EXPECT_EQ(after.FinishedTime, before.FinishedTime);
    EXPECT_EQ(after.AdsResetTime, before.AdsResetTime);
    EXPECT_EQ(after.AdsLimit, before.AdsLimit);
    EXPECT_EQ(after.LastResetDate, before.LastResetDate);
    ASSERT_EQ(after.ResearchInfos.size(), before.ResearchInfos.size());
    for (std::size_t i = 0; i < after.ResearchInfos.size(); ++i)
    {
        EXPECT_EQ(after.ResearchInfos[i].Id, before.ResearchInfos[i].Id);
        EXPECT_EQ(after.ResearchInfos[i].CurCount, before.ResearchInfos[i].CurCount);
        EXPECT_EQ(after.ResearchInfos[i].Select, before.ResearchInfos[i].Select);
    }
    EXPECT_EQ(Research().CurSelectedResearchInfo(), &Node(Second));
    // Open again after loading: the prerequisite is linked to the loaded level 5 of First.
    EXPECT_EQ(Node(Second).CurState(), 1);
    EXPECT_DOUBLE_EQ(User().GetResearchInfosFactors(GameEnum::AttType::AddResearchTime),
                     5 * static_cast<double>(Row(First).IncrementValuePercent));

    // The timer runs on after the restart.
    SetClock(before.FinishedTime);
    // 70 frames are enough for one tick, so the finish has to come on the first one.
    ASSERT_TRUE(RunUntil([this] { return !Research().Researching(); }, 70));
    EXPECT_EQ(Node(Second).CurCount(), 1);
}

TEST_F(ResearchFixture, AResearchOverdueWhileClosedFinishesOnTheFirstTick)
{
    ASSERT_TRUE(Research().StartResearch(First));
    // Stored while the research runs and before the clock moves, as if the game had been closed at
    // this point. The hour that follows is far more than the one minute First needs.
    SaveAll();
    SetClock(Now() + 3600);
    Restart();
    // Loading does not end the overdue research itself; it stays running until the tick.
    ASSERT_TRUE(Research().Researching());
    ASSERT_TRUE(RunUntil([this] { return !Research().Researching(); }, 70));
    EXPECT_EQ(Node(First).CurCount(), 1);
}

TEST_F(ResearchFixture, AFinishedNodeAtItsMaximumKeepsItsLevel)
{
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Node(First).Add());
    // The screen checks the level; the manager does not.
    ASSERT_TRUE(Research().StartResearch(First));
    ASSERT_TRUE(Research().GetGemReward());
    // The node refuses a sixth level, but the research is still ended and cleared.
    EXPECT_EQ(Node(First).CurCount(), 5);
    EXPECT_FALSE(Research().Researching());
}

TEST_F(ResearchFixture, NothingIsSavedBeforeTheNodesAreBuilt)
{
    // Injected but never loaded, so it has its services and no nodes.
    ResearchMgr fresh;
    Injection::Injector injector(Context());
    injector.Inject(&fresh);
    // Compared as text before and after the save: writing the empty record of the fresh manager
    // would replace the player's stored progress.
    const std::string stored = StoredRecord(GameEnum::NetType::ResearchMgr);
    fresh.SaveNetData();
    EXPECT_EQ(StoredRecord(GameEnum::NetType::ResearchMgr), stored);
    fresh.Dispose();
}

// A stored record written before the test loads.
class ResearchStoredFixture : public ResearchFixture
{
protected:
    // Set-up stops short of loading, so each test stores its record first and then calls Load()
    // itself.
    bool LoadOnSetUp() const override { return false; }
};

TEST_F(ResearchStoredFixture, SavedEntriesLoadInOrderAndTheLastSelectedWins)
{
    // Each part tests one rule of loading: a running research and an entry with an id that has no
    // row, a reset time years ahead, an ad count below 0 and three selected entries. LastResetDate
    // is left out, so loading also has to manage without that field.
    nlohmann::ordered_json record = {{"Researching", true},
                                     {"Id", 99999},
                                     {"FinishedTime", 0},
                                     {"AdsResetTime", 2000000000},
                                     {"AdsLimit", -4},
                                     {"ResearchInfos",
                                      {{{"Id", First}, {"CurCount", 5}, {"Select", false}},
                                       {{"Id", 99999}, {"CurCount", 2}, {"Select", true}},
                                       {{"Id", Second}, {"CurCount", 1}, {"Select", true}},
                                       {{"Id", 70003}, {"CurCount", 0}, {"Select", true}}}},
                                     {"UnLock", false}};
    StoreRecord(GameEnum::NetType::ResearchMgr, record.dump());
    Load();
    // A failed ASSERT inside a helper returns only from that helper, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());

    // The entry without a row is skipped but kept in the record.
    ASSERT_EQ(Research().AllResearchInfos().size(), 3u);
    // The skipped entry leaves no hole: Second is third in the record but second among the nodes.
    // Positions in the two lists therefore differ, and nodes are matched by id.
    EXPECT_EQ(Research().AllResearchInfos()[1]->Id(), Second);
    ASSERT_EQ(Record().ResearchInfos.size(), 4u);
    EXPECT_EQ(Record().ResearchInfos[1].Id, 99999);
    EXPECT_EQ(Record().ResearchInfos[1].CurCount, 2);
    // The last selected node in list order wins; the others are cleared.
    EXPECT_EQ(Research().CurSelectedResearchInfo(), &Node(70003));
    EXPECT_FALSE(Node(Second).IsSelect());
    EXPECT_TRUE(Node(70003).IsSelect());
    // A research of a node that does not exist could never end: cleared.
    EXPECT_FALSE(Research().Researching());
    EXPECT_TRUE(Research().StartResearch(Second));
    // The stored ad count never stays below 0, and a refill beyond the next midnight is pulled back.
    EXPECT_GE(Research().AdsLimit(), 0);
    EXPECT_LE(Record().AdsResetTime, FirstMidnight);
    // Rows added to the table after the record was first saved get no node.
    EXPECT_EQ(Research().GetResearchInfo(70004), nullptr);
}

} // namespace player_test

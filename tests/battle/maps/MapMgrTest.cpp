/*
 * Checks how the map manager moves a player along the main line: winning waves and maps, falling
 * back after a loss, running the boss countdown, and loading and saving the position. MapMgrTest
 * loads in set-up and starts on map 101, while MapMgrStored leaves the load to the test. Id is the
 * map being played and MaxId the frontier, the furthest map reached; a map below the frontier
 * starts without its boss wave. The fixture collects the manager's announcements in TaskEvents,
 * MapChanges and BossTimes, and the tests read these together with the state of the maps.
 */
#include "MapFixture.h"

#include "battle/maps/Map.h"
#include "battle/maps/MonsterInfo.h"
#include "core/timer/Timer.h"
#include "player/ServiceChecks.h"
#include "support/LogCapture.h"
#include "tables/rows/GameInitTable.h"
#include "tables/rows/MonsterRefreshTable.h"
#include "tables/rows/MonsterTable.h"

#include <gtest/gtest.h>

namespace battle_test
{
namespace
{

using Strings = std::vector<std::string>;

class MapMgrTest : public MapFixture
{
};

// Loads on a record the test stores first.
class MapMgrStored : public MapFixture
{
protected:
    // Set-up stops before the load, so a test must call LoadWith or Load before it reads Maps().
    // The two numbers given to LoadWith are the stored Id and MaxId.
    bool LoadOnSetUp() const override { return false; }
};

TEST_F(MapMgrTest, AFirstRunStartsOnTheStartMapWithItsBoss)
{
    ASSERT_TRUE(Maps().netMap);
    EXPECT_EQ(Maps().netMap->Id, 101);
    EXPECT_EQ(Maps().netMap->MaxId, 101);
    Map* map = Maps().CurMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Id(), 101);
    EXPECT_TRUE(map->HaveBoss);
    EXPECT_FALSE(map->IsPassed);
    EXPECT_EQ(map->WaveMax(), 4); // RefreshRule [3, 4, 3, 1]
    EXPECT_EQ(map->CurWaveIndex(), 0);
    EXPECT_EQ(map->BossTime(), 30);
    EXPECT_EQ(map->Name(), "T600011-2"); // band text 60001, then (101 mod 100) / 10 + 1 and 101 mod 10 + 1
    ASSERT_EQ(map->CurWaveMonsters().size(), 3u);
    for (const auto& monster : map->CurWaveMonsters())
    {
        EXPECT_EQ(monster->Id(), 1001);
        EXPECT_FALSE(monster->IsBoss());
        // A plain monster gets a share of the boss's values: 200 x 0.15 is about 30 HP and 8 x
        // 0.25 is 2 attack. The shares are floats widened to double before the product, and 0.15f
        // is not exactly 0.15, so a literal 30.0 would fail EXPECT_DOUBLE_EQ.
        EXPECT_DOUBLE_EQ(monster->Hp(), 200.0 * static_cast<double>(0.15f));
        EXPECT_DOUBLE_EQ(monster->Atk(), 8.0 * static_cast<double>(0.25f));
        EXPECT_EQ(monster->DropId(), 1001);
        EXPECT_DOUBLE_EQ(monster->DropCount(), 1.0);
        EXPECT_FLOAT_EQ(monster->AtkCd(), 1.0f);
        ASSERT_NE(monster->Table(), nullptr);
        EXPECT_NE(monster->ArtMonsterTable(), nullptr);
    }
}

TEST_F(MapMgrTest, TheBossWaveHasTheBossValues)
{
    WinWavesUpToTheLast();
    Map* map = Maps().CurMap();
    // Four waves run from index 0 to 3. NoMonster is true here although the boss is present: it
    // marks the last wave of the cycle, not an empty one.
    EXPECT_EQ(map->CurWaveIndex(), 3);
    EXPECT_TRUE(map->NoMonster);
    ASSERT_EQ(map->CurWaveMonsters().size(), 1u);
    const MonsterInfo& boss = *map->CurWaveMonsters().front();
    EXPECT_TRUE(boss.IsBoss());
    EXPECT_EQ(boss.Id(), 4001);
    EXPECT_DOUBLE_EQ(boss.Hp(), 200.0);
    EXPECT_DOUBLE_EQ(boss.Atk(), 8.0);
    EXPECT_DOUBLE_EQ(boss.DropCount(), 20.0);
}

TEST_F(MapMgrTest, WinningTheFrontierBossAdvancesTheMapAndTheFrontier)
{
    WinWavesUpToTheLast();
    Maps().NextMap();
    EXPECT_EQ(Maps().netMap->Id, 102);
    EXPECT_EQ(Maps().netMap->MaxId, 102);
    // Both events carry the map that was won, 101, not the new one. The second comes with a win at
    // the frontier; a win below it raises the first alone.
    EXPECT_EQ(TaskEvents, (Strings{"FinishLevel1020:101", "ChallengeLevel1002:101"}));
    ASSERT_NE(Maps().CurMap(), nullptr);
    EXPECT_EQ(Maps().CurMap()->Id(), 102);
    EXPECT_TRUE(Maps().CurMap()->HaveBoss);
    EXPECT_EQ(Maps().CurMap()->CurWaveIndex(), 0);
    Map* passed = Maps().GetMap(101);
    EXPECT_TRUE(passed->IsPassed);
    EXPECT_TRUE(passed->IsFirstPassed);
    // True for one update only.
    Maps().ResetMap();
    EXPECT_FALSE(passed->IsFirstPassed);
}

TEST_F(MapMgrTest, EveryStepAnnouncesTheChangeAndMapsAreMadeOncePerRow)
{
    // Counting from here leaves out whatever was announced during the load. NextWave, ResetWave,
    // BossWave and ResetMap must then add up to four.
    const int before = MapChanges;
    Maps().NextWave();
    EXPECT_EQ(Maps().CurMap()->CurWaveIndex(), 1);
    Maps().ResetWave();
    EXPECT_EQ(Maps().CurMap()->CurWaveIndex(), 0);
    Maps().BossWave();
    Maps().ResetMap();
    EXPECT_EQ(MapChanges - before, 4);
    Map* first = Maps().CurMap();
    Maps().InitAllMap();
    // The table has 80 rows, ids 101 to 180. The map already made for 101 must keep its address,
    // since callers hold plain pointers to it, and asking for 99, which has no row, must not leave
    // an empty entry behind.
    EXPECT_EQ(Maps().Maps().size(), 80u);
    EXPECT_EQ(Maps().GetMap(101), first);
    EXPECT_EQ(Maps().GetMap(99), nullptr);
    EXPECT_EQ(Maps().Maps().size(), 80u);
}

TEST_F(MapMgrTest, TheRecordComesBackAfterARestartAndIsWrittenOnlyWhenChanged)
{
    WinWavesUpToTheLast();
    Maps().NextMap();
    Restart();
    EXPECT_EQ(StoredRecord(GameEnum::NetType::MapMgr), "{\"Id\":102,\"MaxId\":102}");
    EXPECT_EQ(Maps().netMap->Id, 102);
    EXPECT_EQ(Maps().CurMap()->Id(), 102);

    Maps().SaveNetData();
    // The stored text is changed behind the manager while its own Id and MaxId stay at 102. A save
    // that did not compare with its last write would put 102 back over the 150.
    StoreRecord(GameEnum::NetType::MapMgr, "{\"Id\":150,\"MaxId\":150}");
    Maps().SaveNetData(); // unchanged since the last write: nothing is written over the stored text
    EXPECT_EQ(StoredRecord(GameEnum::NetType::MapMgr), "{\"Id\":150,\"MaxId\":150}");
}

TEST_F(MapMgrStored, WinningABossBelowTheFrontierAdvancesTheMapOnly)
{
    LoadWith(103, 105);
    EXPECT_FALSE(Maps().CurMap()->HaveBoss);
    EXPECT_EQ(Maps().CurMap()->WaveMax(), 3);
    // BossWave goes straight to index 3 and gives the boss back to this map and to 104 above it.
    // The win then moves Id from 103 to 104 while MaxId stays at 105.
    Maps().BossWave();
    EXPECT_TRUE(Maps().CurMap()->HaveBoss);
    EXPECT_EQ(Maps().CurMap()->CurWaveIndex(), 3);
    EXPECT_TRUE(Maps().GetMap(104)->HaveBoss); // the way up runs through every boss
    Maps().NextMap();
    EXPECT_EQ(Maps().netMap->Id, 104);
    EXPECT_EQ(Maps().netMap->MaxId, 105);
    EXPECT_EQ(TaskEvents, (Strings{"FinishLevel1020:103"}));
}

TEST_F(MapMgrStored, TheLastWaveOfAMapWithoutItsBossStartsTheMapAgain)
{
    LoadWith(103, 105);
    // Map 103 lies below the frontier 105, so its cycle is waves 0 to 2. NextMap after wave 2
    // returns to wave 0 of the same map instead of going on to 104, yet the finish event is still
    // raised for 103.
    WinWavesUpToTheLast();
    EXPECT_EQ(Maps().CurMap()->CurWaveIndex(), 2);
    Maps().NextMap();
    EXPECT_EQ(Maps().netMap->Id, 103);
    EXPECT_EQ(Maps().CurMap()->CurWaveIndex(), 0);
    EXPECT_EQ(TaskEvents, (Strings{"FinishLevel1020:103"}));
}

// One defeat: the map that is both current and frontier, whether the boss wave was lost, and the
// map the player is on afterwards.
struct LossCase
{
    std::int32_t id;
    bool bossWave;
    std::int32_t expected;
};

class MapMgrLoss : public MapMgrStored, public testing::WithParamInterface<LossCase>
{
};

// Losing a plain wave falls back one map, so 105 gives 104, but 101 stays since no map lies below
// it. Losing to the boss keeps the player on 105. In all three cases the cycle shrinks from 4
// waves to 3, and MaxId stays, so the frontier is not lost with the fight.
TEST_P(MapMgrLoss, MovesBackOneMapButNeverBelowTheFirstAndTakesTheBossAway)
{
    const LossCase c = GetParam();
    LoadWith(c.id, c.id);
    // The flag handed to PreMap must match the wave the map is really on, so the boss case first
    // plays up to the boss.
    if (c.bossWave) WinWavesUpToTheLast();
    Maps().PreMap(c.bossWave);
    EXPECT_EQ(Maps().netMap->Id, c.expected);
    EXPECT_EQ(Maps().netMap->MaxId, c.id);
    ASSERT_NE(Maps().CurMap(), nullptr);
    EXPECT_EQ(Maps().CurMap()->Id(), c.expected);
    EXPECT_FALSE(Maps().CurMap()->HaveBoss);
    EXPECT_EQ(Maps().CurMap()->CurWaveIndex(), 0);
    EXPECT_EQ(Maps().CurMap()->WaveMax(), 3);
}

INSTANTIATE_TEST_SUITE_P(Losses, MapMgrLoss,
                         testing::Values(LossCase{101, false, 101}, LossCase{105, false, 104},
                                         LossCase{105, true, 105}));

TEST_F(MapMgrTest, TheBossCountdownAnnouncesAtOnceAndReachesZeroAfterBossTimeLessOneSeconds)
{
    Maps().StartBossTick(); // not on the boss wave: nothing
    RunFrames(120);
    EXPECT_TRUE(BossTimes.empty());
    WinWavesUpToTheLast();
    Maps().StartBossTick();
    // BossTime is 30 and the start announces 29 at once. Zero therefore comes 29 seconds later,
    // and 29 down to 0 makes 30 announcements.
    ASSERT_EQ(BossTimes, (std::vector<std::int32_t>{29}));
    int frames = 0;
    // The limit of 2400 frames, 40 seconds, ends the wait if zero never comes. The allowed gap of
    // 1/30 second below is two frames at 60 frames a second.
    ASSERT_TRUE(RunUntil(
        [&]
        {
            ++frames;
            return BossTimes.back() == 0;
        },
        40 * 60));
    EXPECT_NEAR(frames / 60.0, 29.0, 1.0 / 30.0);
    EXPECT_EQ(BossTimes.size(), 30u);
    RunFrames(180); // the countdown is gone
    EXPECT_EQ(BossTimes.size(), 30u);
    EXPECT_EQ(Maps().CurBossTime(), 0);
}

TEST_F(MapMgrTest, PauseStopsTheCountdownAndClearKeepsItsValue)
{
    WinWavesUpToTheLast();
    Maps().StartBossTick();
    RunFrames(5 * 60);
    const std::size_t before = BossTimes.size();
    GameTimer().Pause(true);
    RunFrames(5 * 60);
    EXPECT_EQ(BossTimes.size(), before);
    GameTimer().Pause(false);
    // Two seconds are longer than one step of the countdown, so at least one more announcement
    // must come once the pause ends.
    RunFrames(2 * 60);
    EXPECT_GT(BossTimes.size(), before);
    Maps().ClearBossTick();
    const std::int32_t left = Maps().CurBossTime();
    const std::size_t announced = BossTimes.size();
    RunFrames(3 * 60);
    EXPECT_EQ(BossTimes.size(), announced);
    EXPECT_EQ(Maps().CurBossTime(), left);
}

TEST_F(MapMgrTest, DisposeStopsARunningCountdown)
{
    WinWavesUpToTheLast();
    Maps().StartBossTick();
    const std::size_t announced = BossTimes.size();
    Maps().Dispose();
    RunFrames(3 * 60);
    EXPECT_EQ(BossTimes.size(), announced);
}

// The countdown's task leaves the timer at Dispose, and a second Dispose (the destructor's, once
// the world is gone) does not reach the timer again.
TEST_F(MapMgrTest, DisposeTakesTheCountdownOffTheTimer)
{
    WinWavesUpToTheLast();
    // Taken after the waves are won and just before the start, so the difference of one is the
    // countdown's task alone.
    const std::size_t before = GameTimer().TaskCount();
    Maps().StartBossTick();
    ASSERT_EQ(GameTimer().TaskCount(), before + 1);
    Maps().Dispose();
    EXPECT_EQ(GameTimer().TaskCount(), before);
    Maps().Dispose();
    EXPECT_EQ(GameTimer().TaskCount(), before);
}

// Without its player, timer and unlocks the map manager says so once, naming them, makes no
// main line and hands the loading sequence on; the stage's calls then find no map.
TEST_F(MapMgrTest, MissingRequiredServicesAreLoggedOnceAndThereIsNoMainLine)
{
    MapMgr maps;
    // This manager is separate from the fixture's and gets only the save and table managers. The
    // second list below names those two, which must not be reported as missing.
    const player_test::LoadWithout load = player_test::LoadFrom({&m_SaveMgr, &m_Tables}, maps, "MapMgr");
    EXPECT_TRUE(load.calledBack);
    EXPECT_TRUE(load.NamesOnce({"UserMgr", "Timer", "UnLockMgr"}, {"SaveMgr", "TableManager"}));
    EXPECT_FALSE(maps.Inited());
    EXPECT_EQ(maps.CurMap(), nullptr);
    EXPECT_EQ(maps.GetMap(101), nullptr);
    maps.StartBossTick();
    maps.BossWave();
    maps.NextMap();
    EXPECT_EQ(maps.CurMap(), nullptr);
    maps.Dispose();
}

TEST_F(MapMgrTest, AFirstRunOpensNoLevelUnlock)
{
    EXPECT_FALSE(Unlocks().IdIsUnLock(1006)); // opens at level 104
}

TEST_F(MapMgrStored, TheUnlocksOfTheLevelsReachedAreCaughtUpAtLoad)
{
    // Map 110 is past level 104, where unlock 1006 opens, so the unlock has to be open straight
    // after the load, without a level won in this run.
    LoadWith(110, 110);
    EXPECT_TRUE(Unlocks().IdIsUnLock(1006));
}

TEST_F(MapMgrStored, ASavedMapWithoutARowGoesOnAtTheNearestMapBelowIt)
{
    // The capture starts before the load because the error is logged during it. Id 5000 has no
    // row, and the nearest one below it is the last, 180.
    testing_support::LogCapture log;
    LoadWith(5000, 5000);
    EXPECT_TRUE(log.HasError("NetMap.Id 5000"));
    EXPECT_EQ(Maps().netMap->Id, 180);
    ASSERT_NE(Maps().CurMap(), nullptr);
    EXPECT_EQ(Maps().CurMap()->Id(), 180);
}

TEST_F(MapMgrStored, AFrontierBelowTheCurrentMapIsRaisedToIt)
{
    testing_support::LogCapture log;
    // A frontier of 105 cannot stand below the current map 110, so it becomes 110. The current map
    // is then the frontier itself and keeps its boss.
    LoadWith(110, 105);
    EXPECT_TRUE(log.HasError("NetMap.MaxId 105 is below NetMap.Id 110"));
    EXPECT_EQ(Maps().netMap->MaxId, 110);
    EXPECT_TRUE(Maps().CurMap()->HaveBoss);
}

TEST_F(MapMgrStored, TheBossButtonFarBelowAFrontierPastTheTableRestoresEveryBossOnTheWay)
{
    // The way up from 178 has to end at the last row, 180, and not at the stored frontier, which
    // would take two billion steps. Three maps are made in all: 178, 179 and 180.
    LoadWith(178, 2000000000);
    EXPECT_FALSE(Maps().CurMap()->HaveBoss);
    Maps().BossWave();
    EXPECT_TRUE(Maps().CurMap()->IsBossWave());
    EXPECT_TRUE(Maps().GetMap(179)->HaveBoss);
    EXPECT_TRUE(Maps().GetMap(180)->HaveBoss);
    EXPECT_EQ(Maps().Maps().size(), 3u);
}

TEST_F(MapMgrStored, WinningTheLastMapKeepsThePlayerOnIt)
{
    LoadWith(180, 180);
    // Started after the load, so only messages from the wins are counted. No map follows 180, so
    // each win leaves Id and MaxId alone and starts the map again at wave 0 with its boss.
    testing_support::LogCapture log;
    for (int win = 0; win < 3; ++win)
    {
        WinWavesUpToTheLast();
        Maps().NextMap();
        EXPECT_EQ(Maps().netMap->Id, 180);
        EXPECT_EQ(Maps().netMap->MaxId, 180);
        ASSERT_NE(Maps().CurMap(), nullptr);
        EXPECT_EQ(Maps().CurMap()->Id(), 180);
        EXPECT_TRUE(Maps().CurMap()->HaveBoss);
        EXPECT_EQ(Maps().CurMap()->CurWaveIndex(), 0);
    }
    // The normal end of the maps: said once, and no error however often the last boss falls.
    EXPECT_EQ(log.ErrorCount(), 0u);
    std::size_t said = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("main line ends at map 180") != std::string::npos) ++said;
    EXPECT_EQ(said, 1u);
}

TEST_F(MapMgrStored, AStartMapBelowTheFirstMapStartsAtTheFirst)
{
    GameInitTable init;
    init.Id = 101;
    init.MapStartId = 0;
    // The hook puts the test's own row in place during the load, so the start map is read as 0,
    // below the first map 101.
    m_Managers[1].beforeInit = [&init, this](player_test::PlayerFixture&, LumoFrameWork::INetHandler&)
    { User().SetGameInitTable(&init); };
    testing_support::LogCapture log;
    Load();
    EXPECT_TRUE(log.HasError("MapStartId 0"));
    EXPECT_EQ(Maps().netMap->Id, 101);
    EXPECT_EQ(Maps().netMap->MaxId, 101);
    // The row is a local and the fixture outlives the test body, so User() must not keep its
    // address. The checks above are EXPECTs, which do not leave the test early and skip this line.
    User().SetGameInitTable(nullptr);
}

} // namespace
} // namespace battle_test

/*
 * Checks one map's wave cycle, monster values and pass flags without the map manager. A test
 * builds a MonsterRefreshTable row, makes a Map from it with a chosen frontier, steps it with
 * calls such as NextWave, ResetMap or UpdateMap, and reads the state left behind. The frontier
 * decides the cycle: with the boss, the last entry of RefreshRule is the final wave; without it,
 * the cycle is one wave shorter. Rows with missing or extreme values must still give a usable map.
 */
#include "MapFixture.h"

#include "battle/maps/Map.h"
#include "battle/maps/MonsterInfo.h"
#include "support/LogCapture.h"
#include "tables/rows/MonsterRefreshTable.h"

#include <gtest/gtest.h>

namespace battle_test
{
namespace
{

// Maps made from rows written here, on the real monster rows; scaling type 1 keeps the values.
class MapTest : public player_test::PlayerFixture
{
protected:
    bool UsesExtraManagers() const override { return false; }

    // RefreshRule holds the monster count of each wave and MonsterId the monster at the same
    // index, with the boss last. {2, 3, 1} with {1001, 1002, 4001} means two of 1001, then three
    // of 1002, then one boss 4001.
    static MonsterRefreshTable Row(std::vector<std::int32_t> refreshRule, std::vector<std::int32_t> monsterId)
    {
        MonsterRefreshTable row;
        row.Id = 150;
        row.DifficultyId = 102;
        row.RefreshRule = std::move(refreshRule);
        row.MonsterId = std::move(monsterId);
        row.BossDataType = 1;
        row.BossHp = 1000.0f;
        row.BossAtk = 50.0f;
        row.RewardId = 1001;
        row.BossRewardNum = 40.0f;
        row.MonsterHpPercent = 0.2f;
        row.MonsterAtkPercent = 0.5f;
        row.MonsteRewardNum = 3.0f;
        row.BossBattleTime = 20.7f;
        return row;
    }

    // Map receives the row's address, so keep the row in a named variable declared before the map.
    // A temporary bound to this reference would be gone after the statement.
    Map Make(const MonsterRefreshTable& row, std::int32_t maxMapId) { return Map(&Tables(), &row, maxMapId); }
};

TEST_F(MapTest, AMapAtOrAboveTheFrontierKeepsItsBossAndOneBelowCyclesWithout)
{
    const MonsterRefreshTable row = Row({2, 3, 1}, {1001, 1002, 4001});
    struct Case
    {
        std::int32_t maxMapId;
        bool haveBoss;
        bool passed;
        std::int32_t waveMax;
    };
    // For map 150 a frontier of 150 or 140 leaves the boss in and the map unpassed, with 3 waves.
    // A frontier of 151 means the map is passed, which leaves 2.
    for (const Case& c : {Case{150, true, false, 3}, Case{140, true, false, 3}, Case{151, false, true, 2}})
    {
        SCOPED_TRACE(c.maxMapId);
        const Map map = Make(row, c.maxMapId);
        EXPECT_EQ(map.HaveBoss, c.haveBoss);
        EXPECT_EQ(map.IsPassed, c.passed);
        EXPECT_EQ(map.WaveMax(), c.waveMax);
        // The battle time of 20.7 is cut to whole seconds, not rounded to 21.
        EXPECT_EQ(map.BossTime(), 20);
        // Band text 60002, then (150 mod 100) / 10 + 1 = 6 and 150 mod 10 + 1 = 1.
        EXPECT_EQ(map.Name(), "T600026-1");
    }
}

TEST_F(MapTest, WavesRunRoundTheCycleAndTheBossStepGoesToTheLast)
{
    const MonsterRefreshTable row = Row({2, 3, 1}, {1001, 1002, 4001});
    Map map = Make(row, 150);
    map.NextWave(false);
    EXPECT_EQ(map.CurWaveIndex(), 1);
    ASSERT_EQ(map.CurWaveMonsters().size(), 3u);
    EXPECT_EQ(map.CurWaveMonsters()[0]->Id(), 1002);
    // Plain monsters get 1000 x 0.2, about 200 HP, and 50 x 0.5 = 25 attack. Their drop count of 3
    // comes from MonsteRewardNum, while the boss drops the 40 of BossRewardNum.
    EXPECT_DOUBLE_EQ(map.CurWaveMonsters()[0]->Hp(), 1000.0 * static_cast<double>(0.2f));
    EXPECT_DOUBLE_EQ(map.CurWaveMonsters()[0]->Atk(), 50.0 * static_cast<double>(0.5f));
    EXPECT_DOUBLE_EQ(map.CurWaveMonsters()[0]->DropCount(), 3.0);
    EXPECT_FALSE(map.NoMonster);
    map.NextWave(false);
    EXPECT_TRUE(map.IsBossWave());
    EXPECT_TRUE(map.NoMonster);
    ASSERT_EQ(map.CurWaveMonsters().size(), 1u);
    EXPECT_TRUE(map.CurWaveMonsters()[0]->IsBoss());
    EXPECT_DOUBLE_EQ(map.CurWaveMonsters()[0]->DropCount(), 40.0);
    // The index wraps from 2 to 0. Passing true then goes from 0 straight to the last wave,
    // skipping wave 1.
    map.NextWave(false);
    EXPECT_EQ(map.CurWaveIndex(), 0);
    map.NextWave(true);
    EXPECT_EQ(map.CurWaveIndex(), 2);
}

TEST_F(MapTest, TheLastWaveOfAMapWithoutItsBossHoldsPlainMonsters)
{
    const MonsterRefreshTable row = Row({2, 3, 1}, {1001, 1002, 4001});
    Map map = Make(row, 151);
    // Without the boss the cycle is waves 0 and 1, so the step to the last wave ends at index 1,
    // whose three monsters are plain ones.
    map.NextWave(true);
    EXPECT_EQ(map.CurWaveIndex(), 1);
    EXPECT_TRUE(map.NoMonster);
    ASSERT_EQ(map.CurWaveMonsters().size(), 3u);
    EXPECT_FALSE(map.CurWaveMonsters()[0]->IsBoss());
}

TEST_F(MapTest, ResetMapComputesWaveZeroWithTheCycleInForceBeforeTheBossComesBack)
{
    const MonsterRefreshTable row = Row({2, 1}, {1001, 4001});
    Map map = Make(row, 151);
    EXPECT_EQ(map.WaveMax(), 1);
    // ResetMap makes wave 0 while the cycle still has one wave, and brings the boss back after
    // that. NoMonster therefore stays true although WaveMax is now 2 and a boss wave follows.
    map.ResetMap();
    EXPECT_TRUE(map.NoMonster); // wave 0 was the last of a one-wave cycle
    EXPECT_TRUE(map.HaveBoss);
    EXPECT_EQ(map.WaveMax(), 2);
    EXPECT_FALSE(map.IsBossWave());
}

TEST_F(MapTest, HaveBossWaveDoesNotRemakeTheWave)
{
    const MonsterRefreshTable row = Row({2, 3, 1}, {1001, 1002, 4001});
    Map map = Make(row, 150);
    map.NextWave(true);
    // Taking the boss away shortens the cycle from 3 waves to 2 but leaves the current monsters
    // alone, so a boss already on the field stays there.
    map.HaveBossWave(false);
    EXPECT_EQ(map.WaveMax(), 2);
    ASSERT_EQ(map.CurWaveMonsters().size(), 1u);
    EXPECT_TRUE(map.CurWaveMonsters()[0]->IsBoss());
}

TEST_F(MapTest, UpdateMapMarksTheFirstPassForOneUpdate)
{
    const MonsterRefreshTable row = Row({2, 1}, {1001, 4001});
    Map map = Make(row, 150);
    // The first update with a frontier above 150 sets both flags. Later ones, with the same
    // frontier or a higher one, find the map already passed and clear the first-pass mark.
    map.UpdateMap(151);
    EXPECT_TRUE(map.IsPassed);
    EXPECT_TRUE(map.IsFirstPassed);
    map.UpdateMap(151);
    EXPECT_FALSE(map.IsFirstPassed);
    map.UpdateMap(152);
    EXPECT_FALSE(map.IsFirstPassed);
    EXPECT_TRUE(map.IsPassed);
}

TEST_F(MapTest, ARowOfNoWavesOrOneWaveNeverDividesByZero)
{
    // Less the boss, the cycle would hold 0 waves for {2} and -1 for the empty rule, and the wrap
    // of the wave index divides by that number. WaveMax reads 1 instead, so the index stays at 0.
    for (std::vector<std::int32_t> rule : {std::vector<std::int32_t>{}, std::vector<std::int32_t>{2}})
    {
        SCOPED_TRACE(rule.size());
        testing_support::LogCapture log;
        // Parentheses give rule.size() entries of 1001; braces would be read as the two numbers
        // themselves.
        const MonsterRefreshTable row = Row(rule, std::vector<std::int32_t>(rule.size(), 1001));
        Map map = Make(row, 151);
        EXPECT_TRUE(
            log.HasError("MonsterRefreshTable row 150 RefreshRule holds " + std::to_string(rule.size())));
        EXPECT_EQ(map.WaveMax(), 1);
        map.NextWave(false);
        map.ResetMap();
        map.NextWave(false);
        EXPECT_EQ(map.CurWaveIndex(), 0);
        EXPECT_EQ(map.CurWaveMonsters().size(), rule.size() == 1 ? 2u : 0u);
    }
}

TEST_F(MapTest, AWaveWithoutAMonsterIdIsEmptyAndLogged)
{
    testing_support::LogCapture log;
    const MonsterRefreshTable row = Row({2, 3, 1}, {1001});
    // The unequal lists are reported when the map is made, yet wave 0 has its id and still gets
    // two monsters. The missing entry for wave 1 is logged when that wave is made.
    Map map = Make(row, 150);
    EXPECT_TRUE(log.HasError("RefreshRule holds 3 waves and MonsterId 1"));
    EXPECT_EQ(map.CurWaveMonsters().size(), 2u);
    map.NextWave(false);
    EXPECT_TRUE(map.CurWaveMonsters().empty());
    EXPECT_TRUE(log.HasError("MonsterRefreshTable row 150 MonsterId has no entry 1"));
}

TEST_F(MapTest, WaveCountsOfZeroOrLessMakeNoMonstersAndHugeOnesAreCapped)
{
    testing_support::LogCapture log;
    // Counts of 0 and -3 give empty waves. The count of 1000000000 is cut to MaxWaveMonsters and
    // logged with its index, so a bad row cannot use up the memory.
    const MonsterRefreshTable row = Row({0, -3, 1000000000}, {1001, 1001, 4001});
    Map map = Make(row, 150);
    EXPECT_TRUE(map.CurWaveMonsters().empty());
    map.NextWave(false);
    EXPECT_TRUE(map.CurWaveMonsters().empty());
    map.NextWave(false);
    EXPECT_EQ(map.CurWaveMonsters().size(), static_cast<std::size_t>(Map::MaxWaveMonsters));
    EXPECT_TRUE(log.HasError("RefreshRule[2] 1000000000"));
}

TEST_F(MapTest, AMonsterIdWithoutARowStillGivesARecordWithoutArt)
{
    const MonsterRefreshTable row = Row({1, 1}, {999999, 4001});
    const Map map = Make(row, 150);
    // The unknown id still fills its place in the wave, so readers of Table() and the three art
    // tables must expect null.
    ASSERT_EQ(map.CurWaveMonsters().size(), 1u);
    const MonsterInfo& monster = *map.CurWaveMonsters()[0];
    EXPECT_EQ(monster.Id(), 999999);
    EXPECT_EQ(monster.Table(), nullptr);
    EXPECT_EQ(monster.ArtMonsterTable(), nullptr);
    EXPECT_EQ(monster.ArtMonsterHitTable(), nullptr);
    EXPECT_EQ(monster.ArtMonsterDeadTable(), nullptr);
}

TEST_F(MapTest, ABossTimeUnderOneSecondIsLogged)
{
    testing_support::LogCapture log;
    MonsterRefreshTable row = Row({1, 1}, {1001, 4001});
    row.BossBattleTime = 0.5f;
    const Map map = Make(row, 150);
    // Half a second is cut to 0 whole seconds, which is why the row is reported.
    EXPECT_EQ(map.BossTime(), 0);
    EXPECT_TRUE(log.HasError("MonsterRefreshTable row 150 BossBattleTime"));
}

TEST_F(MapTest, NoRowMakesAnEmptyMap)
{
    // A null row is accepted: the id reads 0 and there are no monsters.
    const Map map(&Tables(), nullptr, 101);
    EXPECT_EQ(map.Id(), 0);
    EXPECT_EQ(map.Table(), nullptr);
    EXPECT_TRUE(map.CurWaveMonsters().empty());
}

} // namespace
} // namespace battle_test

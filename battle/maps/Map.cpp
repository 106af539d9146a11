/*
 * Builds a level map from its table row and keeps the monsters of its current wave ready. The
 * constructor reports faulty row values to the log and carries on with fallbacks, computes the
 * boss figures, fixes the cycle length and then makes wave 0. Later wave moves go through
 * SetCurWaveIndex, which rebuilds the monster list and NoMonster. HaveBossWave changes only the
 * cycle, so the constructor calls it before the first wave is made.
 */
#include "battle/maps/Map.h"

#include "battle/damage/GameHelperDamage.h"
#include "engine/core/Log.h"
#include "tables/TableManager.h"
#include "tables/rows/DifficultyTable.h"
#include "tables/rows/MonsterRefreshTable.h"
#include "tables/rules/GameHelperLevelNames.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace
{

std::string RowPlace(const MonsterRefreshTable& row)
{
    return "MonsterRefreshTable row " + std::to_string(row.Id);
}

} // namespace

Map::Map(TableManager* tableMgr, const MonsterRefreshTable* table, std::int32_t maxMapId)
    : monsterRefreshTable(table), m_TableMgr(tableMgr)
{
    if (table == nullptr) return;
    mosnterMapDifficultyTable =
        tableMgr != nullptr ? tableMgr->GetTableById<DifficultyTable>(table->DifficultyId) : nullptr;
    if (mosnterMapDifficultyTable == nullptr)
        engine::Log::Failure(RowPlace(*table) + " DifficultyId " + std::to_string(table->DifficultyId) +
                             " names no DifficultyTable row; the name has no band");
    m_Name = GameHelper::GetMapLevelName(mosnterMapDifficultyTable, table->Id);

    const float bossTime = std::trunc(table->BossBattleTime);
    // Written as a negated comparison so that NaN also counts as too short. After truncation 1.9
    // passes as 1, while 0.9 becomes 0 and is reported.
    if (!(bossTime >= 1.0f))
        engine::Log::Failure(RowPlace(*table) + " BossBattleTime " + std::to_string(table->BossBattleTime) +
                             " is under one second; the boss fight gets no countdown");
    // The range is tested before the cast because converting a float beyond the int32 range is
    // undefined. A time of 3000000000 gives INT32_MAX, and NaN or anything under one second gives
    // 0.
    m_BossTime = bossTime >= 1.0f && bossTime < 2147483648.0f ? static_cast<std::int32_t>(bossTime)
                 : bossTime >= 1.0f                           ? INT32_MAX
                                                              : 0;
    if (table->RefreshRule.size() != table->MonsterId.size())
        engine::Log::Failure(RowPlace(*table) + " RefreshRule holds " +
                             std::to_string(table->RefreshRule.size()) + " waves and MonsterId " +
                             std::to_string(table->MonsterId.size()) +
                             "; a wave without a monster id stays empty");
    if (table->RefreshRule.size() < 2)
        engine::Log::Failure(RowPlace(*table) + " RefreshRule holds " +
                             std::to_string(table->RefreshRule.size()) +
                             " waves; a map needs at least one wave and the boss wave");
    waveMax = static_cast<std::int32_t>(table->RefreshRule.size());

    // Computed once per map. Ordinary waves take their HP and attack as fractions of these boss
    // figures.
    curMapBossAtk = GameHelper::GetBossAtk(table->BossDataType, table->Id, table->BossAtk);
    curMapBossHp = GameHelper::GetBossHp(table->BossDataType, table->Id, table->BossHp);
    curMapBossDropNum = GameHelper::GetBossDrop(table->BossDataType, table->Id, table->BossRewardNum);

    // With a frontier of 5, map 4 counts as passed and starts without its boss wave, while maps 5
    // and 6 keep theirs.
    IsPassed = table->Id < maxMapId;
    HaveBossWave(table->Id >= maxMapId);
    curWaveIndex = 0;
    AfterWaveChange();
}

std::int32_t Map::Id() const
{
    return monsterRefreshTable != nullptr ? monsterRefreshTable->Id : 0;
}

void Map::SetCurWaveIndex(std::int32_t value)
{
    curWaveIndex = value;
    AfterWaveChange();
}

// For a row of three waves waveMax is 3 with the boss and 2 without, which drops index 2 from the
// cycle. curWaveIndex, the monsters and NoMonster stay as they are until the next wave move.
void Map::HaveBossWave(bool have)
{
    HaveBoss = have;
    const std::int32_t length = monsterRefreshTable != nullptr
                                    ? static_cast<std::int32_t>(monsterRefreshTable->RefreshRule.size())
                                    : 0;
    // A cycle of no waves would divide by zero at the next wave: a map without its boss keeps at
    // least one wave.
    waveMax = have ? length : std::max(length - 1, 1);
    // Covers the case the line above lets through: a map that keeps its boss but has an empty
    // RefreshRule.
    if (waveMax < 1) waveMax = 1;
}

void Map::ResetWave()
{
    SetCurWaveIndex(0);
}

void Map::ResetMap()
{
    SetCurWaveIndex(0);
    HaveBossWave(true);
}

void Map::NextWave(bool boss)
{
    // With waveMax 3 the index runs 0, 1, 2, 0, and boss jumps straight to 2. When the boss is out
    // of the cycle, the jump lands on the last ordinary wave.
    SetCurWaveIndex(boss ? waveMax - 1 : (curWaveIndex + 1) % waveMax);
}

void Map::UpdateMap(std::int32_t maxMapId)
{
    if (maxMapId == Id() + 1)
    {
        // Read before IsPassed is set, or it could never be true. When the frontier reaches 6, map
        // 5 gets true on the first call and false on the second; a map made when already below the
        // frontier starts as passed and never gets true.
        IsFirstPassed = !IsPassed;
        IsPassed = true;
    }
    else
    {
        IsFirstPassed = false;
    }
}

void Map::AfterWaveChange()
{
    RefreshCurWaveMonsters();
    NoMonster = waveMax == curWaveIndex + 1;
}

void Map::RefreshCurWaveMonsters()
{
    // Cleared before the checks, so each early return leaves an empty wave and not the monsters of
    // the previous one.
    m_CurWaveMonsters.clear();
    const MonsterRefreshTable* table = monsterRefreshTable;
    if (table == nullptr) return;
    const std::int32_t w = curWaveIndex;
    if (w < 0 || static_cast<std::size_t>(w) >= table->RefreshRule.size()) return;
    std::int32_t count = table->RefreshRule[static_cast<std::size_t>(w)];
    if (count <= 0) return;
    if (static_cast<std::size_t>(w) >= table->MonsterId.size())
    {
        engine::Log::Failure(RowPlace(*table) + " MonsterId has no entry " + std::to_string(w) +
                             " for its RefreshRule; wave " + std::to_string(w) + " has no monsters");
        return;
    }
    if (count > MaxWaveMonsters)
    {
        engine::Log::Failure(RowPlace(*table) + " RefreshRule[" + std::to_string(w) + "] " +
                             std::to_string(count) + " is more monsters than a wave can hold; " +
                             std::to_string(MaxWaveMonsters) + " are made");
        count = MaxWaveMonsters;
    }
    const std::int32_t monsterId = table->MonsterId[static_cast<std::size_t>(w)];
    // Being last in the cycle is not enough: with three waves and the boss taken out, index 1 is
    // last but holds ordinary monsters.
    const bool boss = HaveBoss && w == waveMax - 1;
    // The percent is used as a plain factor: boss HP 2000 with MonsterHpPercent 0.1 gives each
    // ordinary monster 200.
    const double hp = boss ? curMapBossHp : curMapBossHp * static_cast<double>(table->MonsterHpPercent);
    const double atk = boss ? curMapBossAtk : curMapBossAtk * static_cast<double>(table->MonsterAtkPercent);
    // Unlike HP and attack, an ordinary monster's drop is not scaled from the boss figure; it
    // comes from the row's own reward number.
    const double drop =
        boss ? curMapBossDropNum
             : GameHelper::GetMonsterDrop(table->BossDataType, table->Id, table->MonsteRewardNum);
    m_CurWaveMonsters.reserve(static_cast<std::size_t>(count));
    // Each monster gets its own MonsterInfo, although the arguments are the same for the whole
    // wave.
    for (std::int32_t i = 0; i < count; ++i)
        m_CurWaveMonsters.push_back(
            std::make_shared<MonsterInfo>(m_TableMgr, monsterId, boss, hp, atk, table->RewardId, drop, 1.0f));
}

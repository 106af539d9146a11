#pragma once

#include "battle/maps/MonsterInfo.h"
#include "tables/validation/BattleTableChecker.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DifficultyTable;
class MonsterRefreshTable;
class TableManager;

// One main-line level map: a cycle of monster waves that ends in the boss wave while the map
// keeps its boss. Every monster of a wave is the same.
class Map
{
public:
    // A wave holds at most this many monsters, whatever the table asks.
    static constexpr std::int32_t MaxWaveMonsters = BattleTableChecker::MaxWaveMonsters;

    // Nothing is set without a row. maxMapId is the frontier: the map keeps its boss wave when it
    // is at or above it.
    Map(TableManager* tableMgr, const MonsterRefreshTable* table, std::int32_t maxMapId);

    // The row's id; 0 without a row.
    std::int32_t Id() const;
    const MonsterRefreshTable* Table() const { return monsterRefreshTable; }
    // The level name the hub shows.
    const std::string& Name() const { return m_Name; }
    // Seconds of the boss countdown.
    std::int32_t BossTime() const { return m_BossTime; }
    // Waves in the cycle.
    std::int32_t WaveMax() const { return waveMax; }
    // The current wave is the last of the cycle.
    bool IsBossWave() const { return waveMax == curWaveIndex + 1; }
    const std::vector<std::shared_ptr<MonsterInfo>>& CurWaveMonsters() const { return m_CurWaveMonsters; }

    std::int32_t CurWaveIndex() const { return curWaveIndex; }
    // Moves to wave value and makes its monsters.
    void SetCurWaveIndex(std::int32_t value);

    // Puts the boss wave into the cycle or takes it out; the current wave is not remade.
    void HaveBossWave(bool have);
    void ResetWave();
    // Wave 0 (computed with the cycle in force), then the boss wave is back.
    void ResetMap();
    // boss: to the last wave of the cycle; otherwise to the next one, round the cycle.
    void NextWave(bool boss);
    // IsFirstPassed holds for the one update after the map is first passed.
    void UpdateMap(std::int32_t maxMapId);
    void RefreshCurWaveMonsters();

    const MonsterRefreshTable* monsterRefreshTable = nullptr;
    const DifficultyTable* mosnterMapDifficultyTable = nullptr;
    // Below the frontier.
    bool IsPassed = false;
    bool IsFirstPassed = false;
    // The boss wave is part of the cycle.
    bool HaveBoss = false;
    // The current wave is the last of the cycle.
    bool NoMonster = false;
    double curMapBossHp = 0.0;
    double curMapBossAtk = 0.0;
    double curMapBossDropNum = 0.0;

private:
    void AfterWaveChange();

    TableManager* m_TableMgr = nullptr;
    std::string m_Name;
    std::int32_t m_BossTime = 0;
    std::int32_t waveMax = 0;
    std::int32_t curWaveIndex = 0;
    std::vector<std::shared_ptr<MonsterInfo>> m_CurWaveMonsters;
};

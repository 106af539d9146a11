#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Levels of the relics dungeon.
class RelicsInstanceTable : public BaseTable
{
public:
    // level number, shown as the level's name
    std::int32_t Lv = 0;
    // reward id of the level
    std::int32_t RewardId = 0;
    // growth base of the reward count per level
    float RewardNum = 0.0f;
    // growth base of the first monster's hit points per level
    float BossHp = 0.0f;
    // growth of the hit points from wave to wave
    float BossHpIncrementalPercent = 0.0f;
    // number of waves
    std::int32_t MonsterWaveNum = 0;
    // the monster ids of a wave, one monster each (ids above 4000 are bosses)
    std::vector<std::int32_t> MonsterId;
    std::vector<float> MonsterAttributionPercent;
    // seconds allowed for a run
    float TimeLimit = 0.0f;

    GAME_TABLE_COLUMNS(RelicsInstanceTable, Lv, RewardId, RewardNum, BossHp, BossHpIncrementalPercent,
                       MonsterWaveNum, MonsterId, MonsterAttributionPercent, TimeLimit)
};

GAME_TABLE_CONTAINER(RelicsInstance)

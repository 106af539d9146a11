#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Levels of the diamond dungeon.
class DiamondInstanceTable : public BaseTable
{
public:
    // level number, shown as the level's name
    std::int32_t Lv = 0;
    // reward id of the level
    std::int32_t RewardId = 0;
    // reward count
    std::int32_t RewardNum = 0;
    // one element per wave: monsters of the wave; the wave count is the length
    std::vector<std::int32_t> BossNum;
    // monster id of each wave
    std::vector<std::int32_t> BossId;
    // growth base of the first monster's hit points per level
    float BossHp = 0.0f;
    // hit points added to each wave's monsters
    float BossAddHp = 0.0f;
    // a monster's attack as a part of its hit points
    float BossAtkPercent = 0.0f;
    float IncrementalPercent = 0.0f;
    // seconds allowed for a run
    std::int32_t TimeLimit = 0;
    // the monsters' attack cooldown in seconds
    float BossAttackCD = 0.0f;

    GAME_TABLE_COLUMNS(DiamondInstanceTable, Lv, RewardId, RewardNum, BossNum, BossId, BossHp, BossAddHp,
                       BossAtkPercent, IncrementalPercent, TimeLimit, BossAttackCD)
};

GAME_TABLE_CONTAINER(DiamondInstance)

#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Levels of the gold dungeon.
class GoldInstanceTable : public BaseTable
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
    // hit points added to the level's one monster
    float BossAddHp = 0.0f;
    std::int32_t BossNum = 0;
    // monster id
    std::int32_t BossId = 0;
    // seconds allowed for a run
    float TimeLimit = 0.0f;

    GAME_TABLE_COLUMNS(GoldInstanceTable, Lv, RewardId, RewardNum, BossHp, BossAddHp, BossNum, BossId,
                       TimeLimit)
};

GAME_TABLE_CONTAINER(GoldInstance)

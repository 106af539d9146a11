#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Levels of the traits dungeon.
class TraitsInstanceTable : public BaseTable
{
public:
    // level number
    std::int32_t Lv = 0;
    // reward id of the level
    std::int32_t RewardId = 0;
    // reward count step per level (count = ⌈RewardNum × (Lv − 1) + 10⌉)
    float RewardNum = 0.0f;
    // the extra reward: element 0 its level, element 1 its count
    std::vector<std::int32_t> OtherReward;
    // monster id of the boss
    std::int32_t BossId = 0;
    // growth base of the boss's hit points per level
    float BossHp = 0.0f;
    std::vector<float> BossAtkPercent;
    // seconds allowed for a run
    std::int32_t TimeLimit = 0;
    // the boss's attack cooldown in seconds
    float MonsterAttackCD = 0.0f;

    GAME_TABLE_COLUMNS(TraitsInstanceTable, Lv, RewardId, RewardNum, OtherReward, BossId, BossHp,
                       BossAtkPercent, TimeLimit, MonsterAttackCD)
};

GAME_TABLE_CONTAINER(TraitsInstance)

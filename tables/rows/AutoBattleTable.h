#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class AutoBattleTable : public BaseTable
{
public:
    std::vector<std::int32_t> RewardId;
    std::vector<std::int32_t> RewardNum;
    float PerRoleRewardPercent = 0.0f;
    float PerStarRewardPercent = 0.0f;
    float PerLvRewardPercent = 0.0f;

    GAME_TABLE_COLUMNS(AutoBattleTable, RewardId, RewardNum, PerRoleRewardPercent, PerStarRewardPercent,
                       PerLvRewardPercent)
};

GAME_TABLE_CONTAINER(AutoBattle)

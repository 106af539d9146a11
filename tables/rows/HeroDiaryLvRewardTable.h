#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class HeroDiaryLvRewardTable : public BaseTable
{
public:
    std::int32_t NeedTaskNum = 0;
    std::vector<std::int32_t> RewardId;

    GAME_TABLE_COLUMNS(HeroDiaryLvRewardTable, NeedTaskNum, RewardId)
};

GAME_TABLE_CONTAINER(HeroDiaryLvReward)

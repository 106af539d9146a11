#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class GoldShopTable : public BaseTable
{
public:
    std::int32_t CostId = 0;
    std::int32_t CostNum = 0;
    std::int32_t RewardId = 0;
    std::int32_t RewardNum = 0;
    std::int32_t DailyLimit = 0;
    std::int32_t LimitTime = 0;

    GAME_TABLE_COLUMNS(GoldShopTable, CostId, CostNum, RewardId, RewardNum, DailyLimit, LimitTime)
};

GAME_TABLE_CONTAINER(GoldShop)

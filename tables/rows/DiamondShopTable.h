#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class DiamondShopTable : public BaseTable
{
public:
    std::int32_t CostId = 0;
    float CostNum = 0.0f;
    std::string PayId;
    std::int32_t RewardId = 0;
    std::int32_t RewardNum = 0;
    bool FirstDouble = false;

    GAME_TABLE_COLUMNS(DiamondShopTable, CostId, CostNum, PayId, RewardId, RewardNum, FirstDouble)
};

GAME_TABLE_CONTAINER(DiamondShop)

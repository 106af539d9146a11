#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class DiamondDrawTable : public BaseTable
{
public:
    std::int32_t DrawType = 0;
    std::int32_t CostId = 0;
    std::int32_t CostNum = 0;
    std::int32_t DailyLimitNum = 0;
    std::int32_t InitialDrawNum = 0;
    std::int32_t DrawIncrement = 0;
    std::int32_t MaxLimit = 0;
    std::int32_t TimeLimit = 0;

    GAME_TABLE_COLUMNS(DiamondDrawTable, DrawType, CostId, CostNum, DailyLimitNum, InitialDrawNum,
                       DrawIncrement, MaxLimit, TimeLimit)
};

GAME_TABLE_CONTAINER(DiamondDraw)

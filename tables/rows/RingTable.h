/*
 * Declares a row that mixes single values with integer lists, then names the fields for the column
 * macro and declares the container.
 */
#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class RingTable : public BaseTable
{
public:
    std::int32_t RingLv = 0;
    std::vector<std::int32_t> GradeId;
    std::int32_t RewardId = 0;
    // This and the other list columns are separate vectors; the row type does not tie their
    // lengths together.
    std::vector<std::int32_t> GradeBreakDownNum;
    float LvBreakdownNum = 0.0f;
    float StrengthenBreakDownNumPercent = 0.0f;
    std::int32_t StrengthenCostId = 0;
    std::vector<std::int32_t> StrengthenCostNum;
    std::vector<std::int32_t> StrengthenIncrement;

    GAME_TABLE_COLUMNS(RingTable, RingLv, GradeId, RewardId, GradeBreakDownNum, LvBreakdownNum,
                       StrengthenBreakDownNumPercent, StrengthenCostId, StrengthenCostNum,
                       StrengthenIncrement)
};

GAME_TABLE_CONTAINER(Ring)

#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class RingBreakDownTable : public BaseTable
{
public:
    std::int32_t Initial = 0;
    float RingLvPercent = 0.0f;
    float RingStrengthenPercent = 0.0f;

    GAME_TABLE_COLUMNS(RingBreakDownTable, Initial, RingLvPercent, RingStrengthenPercent)
};

GAME_TABLE_CONTAINER(RingBreakDown)

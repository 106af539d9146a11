#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class RingAttributionTable : public BaseTable
{
public:
    float InitialValue = 0.0f;
    float LvIncrement = 0.0f;

    GAME_TABLE_COLUMNS(RingAttributionTable, InitialValue, LvIncrement)
};

GAME_TABLE_CONTAINER(RingAttribution)

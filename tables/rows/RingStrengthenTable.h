#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class RingStrengthenTable : public BaseTable
{
public:
    std::int32_t StengthenLv = 0;
    std::int32_t LvUpCostId = 0;
    std::int32_t LvUpCostNum = 0;

    GAME_TABLE_COLUMNS(RingStrengthenTable, StengthenLv, LvUpCostId, LvUpCostNum)
};

GAME_TABLE_CONTAINER(RingStrengthen)

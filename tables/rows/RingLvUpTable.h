#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class RingLvUpTable : public BaseTable
{
public:
    std::int32_t RingLv = 0;
    std::int32_t NeedStepNum = 0;

    GAME_TABLE_COLUMNS(RingLvUpTable, RingLv, NeedStepNum)
};

GAME_TABLE_CONTAINER(RingLvUp)

#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// The mining tools; one row per tool.
class MineTable : public BaseTable
{
public:
    // reward id of the tool; its reward type says which tool the row is (19 hoe, 20 drill, 21 bomb)
    std::int32_t ItemId = 0;
    // count of a new player
    std::int32_t InitialNum = 0;
    // time between two recoveries
    std::int32_t RecoveryCD = 0;
    // count added at each recovery
    std::int32_t RecoveryNum = 0;
    // the count up to which the tool recovers
    std::int32_t InitialMaxNum = 0;

    GAME_TABLE_COLUMNS(MineTable, ItemId, InitialNum, RecoveryCD, RecoveryNum, InitialMaxNum)
};

GAME_TABLE_CONTAINER(Mine)

#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class AtlasTable : public BaseTable
{
public:
    std::int32_t CardPosition = 0;
    std::int32_t CardPositionType = 0;
    bool Unlock = false;
    std::int32_t UnlockCostItemId = 0;
    std::int32_t UnlockCostItemNum = 0;

    GAME_TABLE_COLUMNS(AtlasTable, CardPosition, CardPositionType, Unlock, UnlockCostItemId,
                       UnlockCostItemNum)
};

GAME_TABLE_CONTAINER(Atlas)

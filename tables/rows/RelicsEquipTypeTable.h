#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class RelicsEquipTypeTable : public BaseTable
{
public:
    std::string HFDescription;

    GAME_TABLE_COLUMNS(RelicsEquipTypeTable, HFDescription)
};

GAME_TABLE_CONTAINER(RelicsEquipType)

#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class ItemTable : public BaseTable
{
public:
    std::int32_t Type = 0;
    std::string Name;
    std::int32_t ResId = 0;

    GAME_TABLE_COLUMNS(ItemTable, Type, Name, ResId)
};

GAME_TABLE_CONTAINER(Item)

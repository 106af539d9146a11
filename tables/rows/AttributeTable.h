#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class AttributeTable : public BaseTable
{
public:
    std::int32_t Type = 0;
    std::string HF;
    std::int32_t Name = 0;
    std::int32_t Description = 0;
    std::int32_t ResId = 0;

    GAME_TABLE_COLUMNS(AttributeTable, Type, HF, Name, Description, ResId)
};

GAME_TABLE_CONTAINER(Attribute)

#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class LanguagesSelectTable : public BaseTable
{
public:
    std::string Type;
    std::string Description;

    GAME_TABLE_COLUMNS(LanguagesSelectTable, Type, Description)
};

GAME_TABLE_CONTAINER(LanguagesSelect)

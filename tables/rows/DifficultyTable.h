#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Names of the difficulty bands of the main line.
class DifficultyTable : public BaseTable
{
public:
    std::int32_t DifficultyType = 0;
    // text id of the band's name
    std::int32_t Description = 0;
    std::string HFDescription;

    GAME_TABLE_COLUMNS(DifficultyTable, DifficultyType, Description, HFDescription)
};

GAME_TABLE_CONTAINER(Difficulty)

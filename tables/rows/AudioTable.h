#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Nothing in the game reads its rows; sounds are played by their numeric id.
class AudioTable : public BaseTable
{
public:
    std::string HFDescription;
    bool Circulate = false;

    GAME_TABLE_COLUMNS(AudioTable, HFDescription, Circulate)
};

GAME_TABLE_CONTAINER(Audio)

#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// How the cubes of new board rows are picked: first a row by ProbabilityPercent, then one of its
// kinds.
class MineRefreshTable : public BaseTable
{
public:
    // the cube kinds of the row
    std::vector<std::int32_t> Type;
    // sprite number of each kind (same index); a row with one kind has one icon
    std::vector<std::int32_t> IconId;
    // chance of the row; the chances of all rows are taken from 1, and what is left is the chance
    // of an empty cell
    float ProbabilityPercent = 0.0f;
    // weight of each kind within the row
    std::vector<float> DetailProbabilityPercent;

    GAME_TABLE_COLUMNS(MineRefreshTable, Type, IconId, ProbabilityPercent, DetailProbabilityPercent)
};

GAME_TABLE_CONTAINER(MineRefresh)

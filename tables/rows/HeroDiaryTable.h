#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// No columns beyond Id; nothing in the game reads its rows.
class HeroDiaryTable : public BaseTable
{
public:
    GAME_TABLE_NO_COLUMNS()
};

GAME_TABLE_CONTAINER(HeroDiary)

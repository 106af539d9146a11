#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Relic races; one relic group per row, in table order.
class RelicsRaceTypeTable : public BaseTable
{
public:
    // text id of the race's name
    std::int32_t Decription = 0;
    std::string HFDecription;
    // art id
    std::int32_t ResId = 0;

    GAME_TABLE_COLUMNS(RelicsRaceTypeTable, Decription, HFDecription, ResId)
};

GAME_TABLE_CONTAINER(RelicsRaceType)

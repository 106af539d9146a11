/*
 * Declares the row type for partner races, with its column list and container; a partner row
 * refers to these by id.
 */
#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Partner races.
class PartnerRaceTable : public BaseTable
{
public:
    std::string HF;
    // text id of the race name
    std::int32_t RaceName = 0;
    std::string HFRaceName;

    GAME_TABLE_COLUMNS(PartnerRaceTable, HF, RaceName, HFRaceName)
};

GAME_TABLE_CONTAINER(PartnerRace)

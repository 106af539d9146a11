/*
 * Declares a row whose four fields start at zero or empty and are each named again in the column
 * list, which ties them to the table.
 */
#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Trait races.
class TraitsRaceTypeTable : public BaseTable
{
public:
    // text id
    std::int32_t RaceTypeName = 0;
    std::string HFRaceTypeName;
    float ProbabilityPercent = 0.0f;
    // art id
    std::int32_t ResId = 0;

    GAME_TABLE_COLUMNS(TraitsRaceTypeTable, RaceTypeName, HFRaceTypeName, ProbabilityPercent, ResId)
};

GAME_TABLE_CONTAINER(TraitsRaceType)

#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Trait set bonuses, one row per race.
class TraitsGearTable : public BaseTable
{
public:
    // TraitsRaceTypeTable id of the race
    std::int32_t TraitsRaceType = 0;
    // text id
    std::int32_t Description = 0;
    std::string HFDescription;
    // attribute of the bonus
    std::int32_t AttributionType = 0;
    // set level of each step
    std::vector<std::int32_t> EffectNum;
    // traits of the race needed for each step; the last step whose need is met holds
    std::vector<std::int32_t> NeedTypeNum;
    // bonus of each step
    std::vector<float> EffectValuePercent;
    std::int32_t ResId = 0;

    GAME_TABLE_COLUMNS(TraitsGearTable, TraitsRaceType, Description, HFDescription, AttributionType,
                       EffectNum, NeedTypeNum, EffectValuePercent, ResId)
};

GAME_TABLE_CONTAINER(TraitsGear)

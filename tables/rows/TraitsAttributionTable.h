#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The traits that a trait roll can give; each row can come in several grades and races.
class TraitsAttributionTable : public BaseTable
{
public:
    // text id of the trait's title
    std::int32_t Title = 0;
    std::string HFTitle;
    // text id, a format that takes the value × 100
    std::int32_t Description = 0;
    std::string HFDescription;
    // attribute of the trait's factor
    std::int32_t AttributionType = 0;
    // weight of the row in a roll
    float ProbabilityPercent = 0.0f;
    // TraitsGradeTable ids that the trait can have
    std::vector<std::int32_t> Grade;
    // weight of each grade (same index)
    std::vector<float> GradeProbabilityPercent;
    // factor of each grade (same index)
    std::vector<float> AttributionValuePercent;
    // TraitsRaceTypeTable ids that the trait can have
    std::vector<std::int32_t> RaceType;
    // weight of each race (same index)
    std::vector<float> RaceTypeProbabilityPercent;
    // reward id paid per reroll (the first row's value holds for all)
    std::int32_t RefreshCostId = 0;
    // count paid per reroll (first row)
    std::int32_t RefreshCostNum = 0;

    GAME_TABLE_COLUMNS(TraitsAttributionTable, Title, HFTitle, Description, HFDescription, AttributionType,
                       ProbabilityPercent, Grade, GradeProbabilityPercent, AttributionValuePercent, RaceType,
                       RaceTypeProbabilityPercent, RefreshCostId, RefreshCostNum)
};

GAME_TABLE_CONTAINER(TraitsAttribution)

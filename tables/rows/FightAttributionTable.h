#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The strengthened attributes bought with coins; the ids are the attribute ids 101 to 108.
class FightAttributionTable : public BaseTable
{
public:
    // text id
    std::int32_t Name = 0;
    std::string HFName;
    std::int32_t TaskType = 0;
    // attribute id
    std::int32_t AttributionType = 0;
    // how the other factors combine with the level value: 0 multiply, otherwise add
    std::int32_t CalculationType = 0;
    bool IsShow = false;
    // value at level 1
    float InitialValue = 0.0f;
    // display format of the value
    std::int32_t ShowDataType = 0;
    // value step per level
    float Increment = 0.0f;
    // highest level
    std::int32_t MaxLv = 0;
    // cost at level 1
    std::int32_t InitialCost = 0;
    std::int32_t CostId = 0;
    // cost step per level
    float CostIncrement = 0.0f;
    // element 0 the id of another strengthened attribute, element 1 the level it must reach before
    // this one unlocks
    std::vector<std::int32_t> UnlockingCondition;
    // art id
    std::int32_t ResId = 0;

    GAME_TABLE_COLUMNS(FightAttributionTable, Name, HFName, TaskType, AttributionType, CalculationType,
                       IsShow, InitialValue, ShowDataType, Increment, MaxLv, InitialCost, CostId,
                       CostIncrement, UnlockingCondition, ResId)
};

GAME_TABLE_CONTAINER(FightAttribution)

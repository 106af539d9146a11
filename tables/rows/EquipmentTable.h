#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Equipment items (weapons and armour). The last decimal digit of an item's Id is its star.
class EquipmentTable : public BaseTable
{
public:
    std::int32_t Type = 0;
    // text id of the item's name
    std::int32_t Name = 0;
    std::string HFName;
    // GradeTable id
    std::int32_t Grade = 0;
    // attribute of the item's factors (102 weapons, 101 armour)
    std::int32_t AttributionType = 0;
    // owned factor at level 1
    float InitialOwnEffectPercent = 0.0f;
    // owned factor added per level
    float OwnEffectIncrementPercent = 0.0f;
    // equipped factor: element 0 at level 1, element 1 added per level, element 2 added per star
    std::vector<float> EquipEffectPercent;
    std::int32_t InitialLv = 0;
    std::int32_t LvUpCostId = 0;
    // base of the level-up cost
    std::int32_t LvUpCostNum = 0;
    std::int32_t MaxLv = 0;
    std::int32_t AdvancedNum = 0;
    std::int32_t AdvancedId = 0;
    // art id
    std::int32_t ResId = 0;

    GAME_TABLE_COLUMNS(EquipmentTable, Type, Name, HFName, Grade, AttributionType, InitialOwnEffectPercent,
                       OwnEffectIncrementPercent, EquipEffectPercent, InitialLv, LvUpCostId, LvUpCostNum,
                       MaxLv, AdvancedNum, AdvancedId, ResId)
};

GAME_TABLE_CONTAINER(Equipment)

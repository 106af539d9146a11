#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Relics, grouped by race; each is found in a fixed order and then levelled.
class RelicsTable : public BaseTable
{
public:
    // RelicsRaceTypeTable id of the relic's race
    std::int32_t RaceType = 0;
    // text id
    std::int32_t Name = 0;
    std::string HFName;
    // text id of the equipped-effect text, a format that takes the equipped factor × 100
    std::int32_t EquipEffectDescription = 0;
    // attribute of the equipped factor
    std::int32_t EquipAttributionType = 0;
    // equipped factor at level 1
    float EquipInitialValuePercent = 0.0f;
    // equipped factor added per level
    float EquipIncrementValuePercent = 0.0f;
    // place of the relic in the finding order
    std::int32_t UnlockOrder = 0;
    std::int32_t UnlockCostId = 0;
    // cost of finding the relic
    float UnlockCostNum = 0.0f;
    // attributes of the owned factors
    std::vector<std::int32_t> OwnEffectAttributionType;
    // owned factor at level 1
    float InitialOwnEffectValuePercent = 0.0f;
    // owned factor added per level
    float OwnEffectIncrementPercent = 0.0f;
    std::int32_t LvUpCostId = 0;
    // level-up cost at level 1
    std::int32_t InitialCostNum = 0;
    // growth of the level-up cost: the cost of level L is InitialCostNum × LvUpCostNum to the power
    // L − 1
    float LvUpCostNum = 0.0f;
    // art id
    std::int32_t ResId = 0;

    GAME_TABLE_COLUMNS(RelicsTable, RaceType, Name, HFName, EquipEffectDescription, EquipAttributionType,
                       EquipInitialValuePercent, EquipIncrementValuePercent, UnlockOrder, UnlockCostId,
                       UnlockCostNum, OwnEffectAttributionType, InitialOwnEffectValuePercent,
                       OwnEffectIncrementPercent, LvUpCostId, InitialCostNum, LvUpCostNum, ResId)
};

GAME_TABLE_CONTAINER(Relics)

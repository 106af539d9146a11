#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// The research tree's nodes; a level takes time, which ads shorten and gems buy off.
class TechTreeTable : public BaseTable
{
public:
    // attribute of the node's factor
    std::int32_t AttributionId = 0;
    // highest level of the node
    std::int32_t TalentMaxLv = 0;
    std::int32_t ShowDataType = 0;
    // factor per level
    float IncrementValuePercent = 0.0f;
    std::int32_t LvUpCostId = 0;
    // cost of the next level
    std::int32_t InitialCostNum = 0;
    float CostIncrementPercent = 0.0f;
    // first prerequisite: element 0 a TechTreeTable id, element 1 the level it needs
    std::vector<std::int32_t> UnlockCondition1;
    // second prerequisite, same form
    std::vector<std::int32_t> UnlockCondition2;
    // third prerequisite, same form
    std::vector<std::int32_t> UnlockCondition3;
    // research time of a level, in minutes
    std::int32_t NeedTime = 0;
    // how many ads can shorten one research
    std::int32_t AdsLimit = 0;
    // minutes taken off per ad
    std::int32_t AdsTransformTime = 0;
    // reward id paid to finish at once
    std::int32_t PerMinCostId = 0;
    // count paid per whole remaining minute
    std::int32_t PerMinCostNum = 0;
    // text id
    std::int32_t Description = 0;
    // art id
    std::int32_t ResId = 0;

    GAME_TABLE_COLUMNS(TechTreeTable, AttributionId, TalentMaxLv, ShowDataType, IncrementValuePercent,
                       LvUpCostId, InitialCostNum, CostIncrementPercent, UnlockCondition1, UnlockCondition2,
                       UnlockCondition3, NeedTime, AdsLimit, AdsTransformTime, PerMinCostId, PerMinCostNum,
                       Description, ResId)
};

GAME_TABLE_CONTAINER(TechTree)

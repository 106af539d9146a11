#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// The talent tree's nodes.
class TalentTable : public BaseTable
{
public:
    // attribute of the node's factor
    std::int32_t AttributionId = 0;
    // the node is the root from which the tree is reset
    bool Reset = false;
    // reward id paid for a reset
    std::int32_t ResetCostId = 0;
    // count paid for a reset
    std::int32_t ResetCostNum = 0;
    // highest level of the node
    std::int32_t TalentMaxLv = 0;
    // factor per level
    float IncrementValuePercent = 0.0f;
    std::int32_t LvUpCostId = 0;
    // cost of the next level
    std::int32_t LvUpCostNum = 0;
    // first prerequisite: element 0 a TalentTable id, element 1 the level it needs
    std::vector<std::int32_t> UnlockCondition1;
    // second prerequisite, same form
    std::vector<std::int32_t> UnlockCondition2;
    // third prerequisite, same form
    std::vector<std::int32_t> UnlockCondition3;
    // text id
    std::int32_t Description = 0;
    // art id
    std::int32_t ResId = 0;

    GAME_TABLE_COLUMNS(TalentTable, AttributionId, Reset, ResetCostId, ResetCostNum, TalentMaxLv,
                       IncrementValuePercent, LvUpCostId, LvUpCostNum, UnlockCondition1, UnlockCondition2,
                       UnlockCondition3, Description, ResId)
};

GAME_TABLE_CONTAINER(Talent)

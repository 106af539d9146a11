#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Luck levels of the equipment, skill and partner draws; the row of level L has the id L + 100.
class LuckyLvTable : public BaseTable
{
public:
    // the luck level
    std::int32_t LuckyLv = 0;
    // weight of each entry of a draw at this level
    std::vector<float> ProbabilityPercent;
    std::vector<float> SkillProbabilityPercent;
    std::vector<float> PartnerProbabilityPercent;
    // draws needed to reach the next level
    std::int32_t LvUpCostTimes = 0;

    GAME_TABLE_COLUMNS(LuckyLvTable, LuckyLv, ProbabilityPercent, SkillProbabilityPercent,
                       PartnerProbabilityPercent, LvUpCostTimes)
};

GAME_TABLE_CONTAINER(LuckyLv)

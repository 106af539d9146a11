#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Trait grades, also used as hero grades.
class TraitsGradeTable : public BaseTable
{
public:
    // the grade's label as shown
    std::string Grade;
    // probability of the grade, shown × 100 with "%"
    float GradeProbabilityPercent = 0.0f;
    // art id
    std::int32_t ResId = 0;

    GAME_TABLE_COLUMNS(TraitsGradeTable, Grade, GradeProbabilityPercent, ResId)
};

GAME_TABLE_CONTAINER(TraitsGrade)

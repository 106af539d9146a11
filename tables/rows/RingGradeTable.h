#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class RingGradeTable : public BaseTable
{
public:
    std::int32_t Description = 0;
    std::string HFDescription;
    std::vector<std::int32_t> AttributionId;
    std::vector<float> InitialValuePercent;
    std::vector<float> LvUpValuePercent;
    std::vector<float> StrengthenLvValuePercent;
    std::int32_t RingResId = 0;
    std::int32_t GradeResId = 0;

    GAME_TABLE_COLUMNS(RingGradeTable, Description, HFDescription, AttributionId, InitialValuePercent,
                       LvUpValuePercent, StrengthenLvValuePercent, RingResId, GradeResId)
};

GAME_TABLE_CONTAINER(RingGrade)

#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Grades (rarities) of equipment, skills and partners.
class GradeTable : public BaseTable
{
public:
    // text id of the grade's name
    std::int32_t Name = 0;
    std::string HFName;
    // text colour of the grade: red, green, blue, each 0 to 255 (elements 0, 1, 2), opaque
    std::vector<std::int32_t> RGB;

    GAME_TABLE_COLUMNS(GradeTable, Name, HFName, RGB)
};

GAME_TABLE_CONTAINER(Grade)

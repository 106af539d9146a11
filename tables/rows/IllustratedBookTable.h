#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The sets of the illustrated book.
class IllustratedBookTable : public BaseTable
{
public:
    // GameEnum.IllustratedBookType: 0 equipment, 1 skills, 2 partners
    std::int32_t Type = 0;
    // ids of the items that make the set (equipment, skill or partner ids)
    std::vector<std::int32_t> Combination;
    // text id of the set's name
    std::int32_t CombinationName = 0;
    std::string HFCombinationName;
    // level of the set, and of each of its items, while none of them is owned
    std::int32_t InitialLv = 0;
    std::vector<std::int32_t> LvUpNeededId;
    std::int32_t LvUpNeededNum = 0;
    // attribute of the set's factor
    std::int32_t AttributionType = 0;
    // factor added per set level
    float LvUpIncrementPercent = 0.0f;

    GAME_TABLE_COLUMNS(IllustratedBookTable, Type, Combination, CombinationName, HFCombinationName, InitialLv,
                       LvUpNeededId, LvUpNeededNum, AttributionType, LvUpIncrementPercent)
};

GAME_TABLE_CONTAINER(IllustratedBook)

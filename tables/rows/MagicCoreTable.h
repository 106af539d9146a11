#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class MagicCoreTable : public BaseTable
{
public:
    std::string HF;
    std::int32_t ItemId = 0;
    std::vector<std::int32_t> Attribute;
    std::vector<float> AttributeValue;
    std::int32_t LvUpCostId = 0;
    std::int32_t CostNum = 0;

    GAME_TABLE_COLUMNS(MagicCoreTable, HF, ItemId, Attribute, AttributeValue, LvUpCostId, CostNum)
};

GAME_TABLE_CONTAINER(MagicCore)

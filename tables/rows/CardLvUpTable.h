#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class CardLvUpTable : public BaseTable
{
public:
    std::int32_t Lv = 0;
    std::vector<std::int32_t> AttributeId;
    std::vector<float> AttributeValuePercent;
    std::vector<std::int32_t> CostId;
    std::vector<std::int32_t> CostNum;

    GAME_TABLE_COLUMNS(CardLvUpTable, Lv, AttributeId, AttributeValuePercent, CostId, CostNum)
};

GAME_TABLE_CONTAINER(CardLvUp)

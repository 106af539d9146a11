#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class QualityTable : public BaseTable
{
public:
    std::int32_t Type = 0;
    std::string DecriptionHF;
    std::int32_t BodyFrameId = 0;
    std::int32_t CardBgId = 0;

    GAME_TABLE_COLUMNS(QualityTable, Type, DecriptionHF, BodyFrameId, CardBgId)
};

GAME_TABLE_CONTAINER(Quality)

#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The gift pages and the packs on each.
class GiftConfigureTable : public BaseTable
{
public:
    // the page (GameEnum.GiftPageType)
    std::int32_t GiftType = 0;
    std::string HFDescription;
    // GiftTable ids shown on the page, in order
    std::vector<std::int32_t> GiftId;

    GAME_TABLE_COLUMNS(GiftConfigureTable, GiftType, HFDescription, GiftId)
};

GAME_TABLE_CONTAINER(GiftConfigure)

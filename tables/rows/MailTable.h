#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class MailTable : public BaseTable
{
public:
    std::int32_t RewardId = 0;
    std::int32_t RewardNum = 0;
    std::int32_t NeedAdsNum = 0;
    std::int32_t TimeInterval = 0;

    GAME_TABLE_COLUMNS(MailTable, RewardId, RewardNum, NeedAdsNum, TimeInterval)
};

GAME_TABLE_CONTAINER(Mail)

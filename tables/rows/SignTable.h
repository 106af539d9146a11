#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The days of the sign-in calendar.
class SignTable : public BaseTable
{
public:
    // text id of the day's title
    std::int32_t Title = 0;
    std::string HFTitle;
    // text id of the reward text, shown when the reward is not gems
    std::int32_t Description = 0;
    // reward id
    std::int32_t RewardId = 0;
    // count (shown for gems)
    std::int32_t RewardNum = 0;

    GAME_TABLE_COLUMNS(SignTable, Title, HFTitle, Description, RewardId, RewardNum)
};

GAME_TABLE_CONTAINER(Sign)

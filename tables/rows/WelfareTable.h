#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The flying treasure chests.
class WelfareTable : public BaseTable
{
public:
    std::int32_t Description = 0;
    std::string HFDescription;
    // reward id
    std::int32_t RewardId = 0;
    // 1: the count is the current wave's drop count × RewardNum × 480; otherwise RewardNum
    std::int32_t CalculateType = 0;
    // count, or factor as above
    float RewardNum = 0.0f;
    std::int32_t NeedAdsNum = 0;
    // seconds the chest stays visible
    std::int32_t LastTime = 0;
    // seconds between two chests
    std::int32_t CD = 0;
    // chests that can be taken a day
    std::int32_t DayLimit = 0;

    GAME_TABLE_COLUMNS(WelfareTable, Description, HFDescription, RewardId, CalculateType, RewardNum,
                       NeedAdsNum, LastTime, CD, DayLimit)
};

GAME_TABLE_CONTAINER(Welfare)

#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The season pass; the system reads row 101 (FixedRows::Passes).
class PassesTable : public BaseTable
{
public:
    // the season's start date written as the number yyyymmdd
    std::int32_t ResetDate = 0;
    std::int32_t ResetTime = 0;
    // price of the paid track
    float Price = 0.0f;
    // store product id of the paid track
    std::string OrderId;
    // reward id granted with the paid track
    std::int32_t OtherRewardId = 0;
    // its count
    std::int32_t OtherRewardNum = 0;
    std::int32_t CircularGiftCostId = 0;
    std::int32_t CircularGiftCostNum = 0;
    std::int32_t CircularGiftRewardId = 0;
    std::int32_t CircularGiftRewardNum = 0;
    // PassesTaskTable ids from which each day's pass tasks are drawn
    std::vector<std::int32_t> DailyTaskId;
    // number of pass tasks drawn a day, without repeats
    std::int32_t DailyTaskNum = 0;

    GAME_TABLE_COLUMNS(PassesTable, ResetDate, ResetTime, Price, OrderId, OtherRewardId, OtherRewardNum,
                       CircularGiftCostId, CircularGiftCostNum, CircularGiftRewardId, CircularGiftRewardNum,
                       DailyTaskId, DailyTaskNum)
};

GAME_TABLE_CONTAINER(Passes)

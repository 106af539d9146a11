#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The gem shop's offers, bought with real money.
class DiamondTable : public BaseTable
{
public:
    // text id of the offer's title
    std::int32_t Name = 0;
    std::string HFName;
    // price, shown as a money text
    float Cost = 0.0f;
    // store product id of the purchase
    std::string OrderId;
    std::string Description;
    float DiscountPercent = 0.0f;
    // reward id granted (gems)
    std::int32_t RewardId = 0;
    // count granted
    std::int32_t RewardNum = 0;
    // text id of the bonus text
    std::int32_t AddRewardDescription = 0;
    std::string HFAddRewardDescription;
    // bonus count, granted on top of RewardNum
    std::int32_t AddRewardNum = 0;

    GAME_TABLE_COLUMNS(DiamondTable, Name, HFName, Cost, OrderId, Description, DiscountPercent, RewardId,
                       RewardNum, AddRewardDescription, HFAddRewardDescription, AddRewardNum)
};

GAME_TABLE_CONTAINER(Diamond)

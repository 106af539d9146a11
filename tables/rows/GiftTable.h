#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Gift packs: paid or free offers with a purchase limit per period.
class GiftTable : public BaseTable
{
public:
    // text id of the pack's title
    std::int32_t Name = 0;
    std::string HFName;
    std::int32_t ShowType = 0;
    // layout variant of the pack's view on its page
    std::int32_t Style = 0;
    // art id of the pack (its skeletal animation)
    std::int32_t ResId = 0;
    // the pack is shown with a mark
    bool IsMark = false;
    std::string Description;
    // length of the purchase period in hours; it gives the period kind (GameEnum.GiftDurationType):
    // 720 or more monthly, 168 to 719 weekly, 24 to 167 daily, below 24 none; a negative value
    // marks the pack as a reset pack; for the monthly card it is also the card's run time
    std::int32_t ResetTime = 0;
    // purchases allowed per period; the pack is sold out when they are used
    std::int32_t BuyLimit = 0;
    // price; 0 or less: free
    float MoneyCost = 0.0f;
    // store product id of the purchase
    std::string OrderId;
    // reward ids of the contents
    std::vector<std::int32_t> RewardId;
    // counts (same index)
    std::vector<float> RewardNum;
    std::string HFDescription;

    GAME_TABLE_COLUMNS(GiftTable, Name, HFName, ShowType, Style, ResId, IsMark, Description, ResetTime,
                       BuyLimit, MoneyCost, OrderId, RewardId, RewardNum, HFDescription)
};

GAME_TABLE_CONTAINER(Gift)

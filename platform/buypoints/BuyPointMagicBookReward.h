/*
 * Joins an index with the list of items received, built either empty or in one call.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"
#include "platform/buypoints/BuyponitAssets.h"

#include <cstdint>
#include <utility>
#include <vector>

// receive_activity_awards (30): a diary milestone reward taken.
class BuyPointMagicBookReward : public BuyPointRecord
{
public:
    std::int32_t award_index = 0;
    std::vector<BuyponitAssets> receive_get_num;

    BuyPointMagicBookReward() = default;
    // The list is taken by value and moved, so a caller that moves its vector in avoids copying
    // the items.
    BuyPointMagicBookReward(std::int32_t awardIndex, std::vector<BuyponitAssets> receiveGetNum)
        : award_index(awardIndex), receive_get_num(std::move(receiveGetNum))
    {
    }

    RECORD_FIELDS(BuyPointMagicBookReward, award_index, receive_get_num)
};

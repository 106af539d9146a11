/*
 * Keeps the free and the ad reward counts as two separate numbers, both required by the
 * constructor and both listed for RECORD_FIELDS.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>

// placement_reward_info (19); not sent.
class BuyPointPlacementRewardInfo : public BuyPointRecord
{
public:
    std::int32_t free_reward_num = 0;
    std::int32_t ads_reward_num = 0;

    BuyPointPlacementRewardInfo(std::int32_t freeRewardNum, std::int32_t adsRewardNum)
        : free_reward_num(freeRewardNum), ads_reward_num(adsRewardNum)
    {
    }

    RECORD_FIELDS(BuyPointPlacementRewardInfo, free_reward_num, ads_reward_num)
};

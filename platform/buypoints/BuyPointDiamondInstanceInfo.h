/*
 * Carries four int32 values as one record, set together by its only value constructor. There is no
 * default constructor, so a caller has to supply all four.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>

// diamond_instance_info (13); not sent.
class BuyPointDiamondInstanceInfo : public BuyPointRecord
{
public:
    std::int32_t diamond_max_lv = 0;
    std::int32_t diamond_key_cost_num = 0;
    std::int32_t diamond_first_fail_lv = 0;
    std::int32_t diamond_instance_ads = 0;

    // Arguments go in field order: highest level, keys spent, first failed level, ads. They share
    // one type, so a swap would compile.
    BuyPointDiamondInstanceInfo(std::int32_t diamondMaxLv, std::int32_t diamondKeyCostNum,
                                std::int32_t diamondFirstFailLv, std::int32_t diamondInstanceAds)
        : diamond_max_lv(diamondMaxLv), diamond_key_cost_num(diamondKeyCostNum),
          diamond_first_fail_lv(diamondFirstFailLv), diamond_instance_ads(diamondInstanceAds)
    {
    }

    RECORD_FIELDS(BuyPointDiamondInstanceInfo, diamond_max_lv, diamond_key_cost_num, diamond_first_fail_lv,
                  diamond_instance_ads)
};

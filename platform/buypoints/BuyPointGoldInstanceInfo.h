/*
 * Plain record of four 32-bit numbers about the gold instance, filled through one constructor and
 * then handed to RECORD_FIELDS by name.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>

// gold_instance_info (14); not sent.
class BuyPointGoldInstanceInfo : public BuyPointRecord
{
public:
    std::int32_t gold_max_lv = 0;
    std::int32_t gold_key_cost_num = 0;
    std::int32_t gold_first_fail_lv = 0;
    std::int32_t gold_instance_ads = 0;

    // Declaring this constructor removes the implicit default one, so a record can't be built
    // without its four numbers.
    BuyPointGoldInstanceInfo(std::int32_t goldMaxLv, std::int32_t goldKeyCostNum,
                             std::int32_t goldFirstFailLv, std::int32_t goldInstanceAds)
        : gold_max_lv(goldMaxLv), gold_key_cost_num(goldKeyCostNum), gold_first_fail_lv(goldFirstFailLv),
          gold_instance_ads(goldInstanceAds)
    {
    }

    RECORD_FIELDS(BuyPointGoldInstanceInfo, gold_max_lv, gold_key_cost_num, gold_first_fail_lv,
                  gold_instance_ads)
};

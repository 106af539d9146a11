/*
 * Four integers about the traits instance, laid out like the gold and relics instance records
 * under its own member names.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>

// traits_instance_info (16); not sent.
class BuyPointTraitsInstanceInfo : public BuyPointRecord
{
public:
    std::int32_t traits_max_lv = 0;
    std::int32_t traits_key_cost_num = 0;
    std::int32_t traits_first_fail_lv = 0;
    std::int32_t traits_instance_ads = 0;

    BuyPointTraitsInstanceInfo(std::int32_t traitsMaxLv, std::int32_t traitsKeyCostNum,
                               std::int32_t traitsFirstFailLv, std::int32_t traitsInstanceAds)
        : traits_max_lv(traitsMaxLv), traits_key_cost_num(traitsKeyCostNum),
          traits_first_fail_lv(traitsFirstFailLv), traits_instance_ads(traitsInstanceAds)
    {
    }

    // The names are listed in declaration order; renaming a member means changing it here as well,
    // or the list no longer compiles.
    RECORD_FIELDS(BuyPointTraitsInstanceInfo, traits_max_lv, traits_key_cost_num, traits_first_fail_lv,
                  traits_instance_ads)
};

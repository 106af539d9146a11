/*
 * Four integers about the relics instance, with the same layout as the gold and traits instance
 * records but differently prefixed names.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>

// relics_instance_info (15); not sent.
class BuyPointRelicsInstanceInfo : public BuyPointRecord
{
public:
    std::int32_t relics_max_lv = 0;
    std::int32_t relics_key_cost_num = 0;
    std::int32_t relics_first_fail_lv = 0;
    std::int32_t relics_instance_ads = 0;

    // The zeros in the member initialisers never survive this constructor, which sets each member
    // from its argument, and there is no default constructor.
    BuyPointRelicsInstanceInfo(std::int32_t relicsMaxLv, std::int32_t relicsKeyCostNum,
                               std::int32_t relicsFirstFailLv, std::int32_t relicsInstanceAds)
        : relics_max_lv(relicsMaxLv), relics_key_cost_num(relicsKeyCostNum),
          relics_first_fail_lv(relicsFirstFailLv), relics_instance_ads(relicsInstanceAds)
    {
    }

    RECORD_FIELDS(BuyPointRelicsInstanceInfo, relics_max_lv, relics_key_cost_num, relics_first_fail_lv,
                  relics_instance_ads)
};

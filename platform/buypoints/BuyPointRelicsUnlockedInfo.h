/*
 * Identifies a relic by number and name and adds its level and an equipping flag, fixed together
 * at construction.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>
#include <string>
#include <utility>

// relics_unlocked_info (10): a relic equipped or levelled.
class BuyPointRelicsUnlockedInfo : public BuyPointRecord
{
public:
    std::int32_t relics_id = 0;
    std::string relics_name;
    std::int32_t relics_lv = 0;
    bool relics_equipping = false;

    // Only the name is moved; the numbers and the flag are cheap to copy and are passed as they
    // are.
    BuyPointRelicsUnlockedInfo(std::int32_t relicsId, std::string relicsName, std::int32_t relicsLv,
                               bool relicsEquipping)
        : relics_id(relicsId), relics_name(std::move(relicsName)), relics_lv(relicsLv),
          relics_equipping(relicsEquipping)
    {
    }

    RECORD_FIELDS(BuyPointRelicsUnlockedInfo, relics_id, relics_name, relics_lv, relics_equipping)
};

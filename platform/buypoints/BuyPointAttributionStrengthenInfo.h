/*
 * Carries eight int32 levels as one record. It can be made with all eight values at once, or made
 * empty, with every level 0, and filled field by field.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>

// attribution_strengthen_info (18); not sent.
class BuyPointAttributionStrengthenInfo : public BuyPointRecord
{
public:
    std::int32_t max_atk_lv = 0;
    std::int32_t max_hp_lv = 0;
    std::int32_t max_hpr_lv = 0;
    std::int32_t max_atk_speed_lv = 0;
    std::int32_t max_critical_lv = 0;
    std::int32_t max_critical_damage_lv = 0;
    std::int32_t max_double_hit_lv = 0;
    std::int32_t max_triple_hit_lv = 0;

    BuyPointAttributionStrengthenInfo() = default;
    // The parameters follow the order of the fields. As all eight have the same type, the compiler
    // cannot notice two that are swapped.
    BuyPointAttributionStrengthenInfo(std::int32_t maxAtkLv, std::int32_t maxHpLv, std::int32_t maxHprLv,
                                      std::int32_t maxAtkSpeedLv, std::int32_t maxCriticalLv,
                                      std::int32_t maxCriticalDamageLv, std::int32_t maxDoubleHitLv,
                                      std::int32_t maxTripleHitLv)
        : max_atk_lv(maxAtkLv), max_hp_lv(maxHpLv), max_hpr_lv(maxHprLv), max_atk_speed_lv(maxAtkSpeedLv),
          max_critical_lv(maxCriticalLv), max_critical_damage_lv(maxCriticalDamageLv),
          max_double_hit_lv(maxDoubleHitLv), max_triple_hit_lv(maxTripleHitLv)
    {
    }

    // Names the eight members in declaration order; a member added above is not in this list until
    // it is named here too.
    RECORD_FIELDS(BuyPointAttributionStrengthenInfo, max_atk_lv, max_hp_lv, max_hpr_lv, max_atk_speed_lv,
                  max_critical_lv, max_critical_damage_lv, max_double_hit_lv, max_triple_hit_lv)
};

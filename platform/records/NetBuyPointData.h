#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// The tracking points' running counters (record kind 17). The features change them in place,
// through BuyPointMgr, before they build their records.
struct NetBuyPointData
{
    // Gem draws of skills: of 11 items (500 gems), of any other size (1500 gems); draws paid by
    // an ad.
    std::int32_t skill_draw_500 = 0;
    std::int32_t skill_draw_1500 = 0;
    std::int32_t skill_draw_ads = 0;
    std::int32_t equipment_draw_500 = 0;
    std::int32_t equipment_draw_1500 = 0;
    std::int32_t equipment_draw_ads = 0;
    std::int32_t partner_draw_500 = 0;
    std::int32_t partner_draw_1500 = 0;
    std::int32_t partner_draw_ads = 0;
    // Dungeon entries, with a key or by an ad, less the ones run away from; and the entries by
    // an ad.
    std::int32_t diamond_key_cost_num = 0;
    std::int32_t diamond_instance_ads = 0;
    std::int32_t gold_key_cost_num = 0;
    std::int32_t gold_instance_ads = 0;
    std::int32_t relics_key_cost_num = 0;
    std::int32_t relics_instance_ads = 0;
    std::int32_t traits_key_cost_num = 0;
    // Starts from the Unix time of the first load, then counts on.
    std::int32_t traits_instance_ads = 0;

    RECORD_FIELDS(NetBuyPointData, skill_draw_500, skill_draw_1500, skill_draw_ads, equipment_draw_500,
                  equipment_draw_1500, equipment_draw_ads, partner_draw_500, partner_draw_1500,
                  partner_draw_ads, diamond_key_cost_num, diamond_instance_ads, gold_key_cost_num,
                  gold_instance_ads, relics_key_cost_num, relics_instance_ads, traits_key_cost_num,
                  traits_instance_ads)
};

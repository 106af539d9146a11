/*
 * Carries a lucky level and three draw counters as int32 values. The constructor requires all
 * four, so the zeros given at the fields never remain by omission.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>

// equipment_draw_info (6): a gem draw of equipment, with the draw counters after it.
class BuyPointEquipmentDrawInfo : public BuyPointRecord
{
public:
    std::int32_t equipment_lucky_lv = 0;
    std::int32_t equipment_draw_500 = 0;
    std::int32_t equipment_draw_1500 = 0;
    std::int32_t equipment_draw_ads = 0;

    // Arguments go in field order: level, the 500 counter, the 1500 counter, then ads. All are
    // int32, so a swap would compile.
    BuyPointEquipmentDrawInfo(std::int32_t equipmentLuckyLv, std::int32_t equipmentDraw500,
                              std::int32_t equipmentDraw1500, std::int32_t equipmentDrawAds)
        : equipment_lucky_lv(equipmentLuckyLv), equipment_draw_500(equipmentDraw500),
          equipment_draw_1500(equipmentDraw1500), equipment_draw_ads(equipmentDrawAds)
    {
    }

    RECORD_FIELDS(BuyPointEquipmentDrawInfo, equipment_lucky_lv, equipment_draw_500, equipment_draw_1500,
                  equipment_draw_ads)
};

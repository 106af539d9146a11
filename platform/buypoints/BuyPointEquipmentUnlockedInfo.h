/*
 * Describes one piece of equipment by id, name, level and an equipping flag, all required by the
 * constructor.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>
#include <string>
#include <utility>

// equipment_unlocked_info (5): an equipment slot opened, or equipment placed.
class BuyPointEquipmentUnlockedInfo : public BuyPointRecord
{
public:
    std::int32_t equipment_id = 0;
    std::string equipment_name;
    std::int32_t equipment_lv = 0;
    bool equipment_equipping = false;

    // The name stands between id and level, so swapping a neighbouring number with it does not
    // compile, but swapping id and level does.
    BuyPointEquipmentUnlockedInfo(std::int32_t equipmentId, std::string equipmentName,
                                  std::int32_t equipmentLv, bool equipmentEquipping)
        : equipment_id(equipmentId), equipment_name(std::move(equipmentName)), equipment_lv(equipmentLv),
          equipment_equipping(equipmentEquipping)
    {
    }

    RECORD_FIELDS(BuyPointEquipmentUnlockedInfo, equipment_id, equipment_name, equipment_lv,
                  equipment_equipping)
};

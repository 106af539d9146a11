/*
 * Pairs an equipment name with a level; it starts as an empty text and 0, and a caller assigns
 * both fields afterwards.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>
#include <string>
#include <utility>

// illustrated_book_info (22), equipment page; not sent.
class BuyPointEquipmentBookInfo : public BuyPointRecord
{
public:
    std::string max_equipment_name;
    std::int32_t max_equipment_lv = 0;

    BuyPointEquipmentBookInfo() = default;

    RECORD_FIELDS(BuyPointEquipmentBookInfo, max_equipment_name, max_equipment_lv)
};

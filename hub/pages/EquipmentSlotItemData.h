#pragma once

#include <cstdint>
#include <string>

// What one slot widget of the hub shows (equipment, skill or partner slot).
struct EquipmentSlotItemData
{
    std::int32_t SlotId = 0;
    // 0 when the slot is empty.
    std::int32_t EquipInfoId = 0;
    bool IsUnLock = false;
    bool IsEquipped = false;
    // Sprite names in the icon atlas; empty for none.
    std::string ItemSprite;
    std::string Lv;
    std::string JobSprite;
};

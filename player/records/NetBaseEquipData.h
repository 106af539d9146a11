#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// The saved state of one owned-item row (equipment, skill or partner).
struct NetBaseEquipData
{
    // table row id of the item
    std::int32_t Id = 0;
    std::int32_t Level = 1;
    // copies held and not yet spent
    std::int32_t CurCount = 0;
    bool IsEquipped = false;
    // the slot it sits in (0 also after taking it out)
    std::int32_t EquippedSlotId = 0;
    // owned: set by the first copy
    bool IsUnlock = false;

    NetBaseEquipData() = default;
    explicit NetBaseEquipData(std::int32_t id) : Id(id) {}

    RECORD_FIELDS(NetBaseEquipData, Id, Level, CurCount, IsEquipped, EquippedSlotId, IsUnlock)
};

#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// The saved state of one item slot.
struct NetBaseEquipSlotData
{
    std::int32_t Id = 0;
    bool IsUnLock = false;
    // the item in the slot; 0 = empty
    std::int32_t EquipInfoId = 0;

    NetBaseEquipSlotData() = default;
    explicit NetBaseEquipSlotData(std::int32_t id) : Id(id) {}

    RECORD_FIELDS(NetBaseEquipSlotData, Id, IsUnLock, EquipInfoId)
};

/*
 * Stores one owned equipment item, using the shared item fields under its own record type.
 */
#pragma once

#include "player/records/NetBaseEquipData.h"

#include <cstdint>

struct NetEquipmentData : NetBaseEquipData
{
    NetEquipmentData() = default;
    explicit NetEquipmentData(std::int32_t id) : NetBaseEquipData(id) {}

    RECORD_FIELDS(NetEquipmentData, Id, Level, CurCount, IsEquipped, EquippedSlotId, IsUnlock)
};

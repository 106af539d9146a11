/*
 * Stores one equipment slot, using the shared slot fields under a record type of its own.
 */
#pragma once

#include "player/records/NetBaseEquipSlotData.h"

#include <cstdint>

struct NetEquipmentSlotData : NetBaseEquipSlotData
{
    NetEquipmentSlotData() = default;
    explicit NetEquipmentSlotData(std::int32_t id) : NetBaseEquipSlotData(id) {}

    RECORD_FIELDS(NetEquipmentSlotData, Id, IsUnLock, EquipInfoId)
};

/*
 * Stores one partner slot, using the shared slot fields under its own record type.
 */
#pragma once

#include "player/records/NetBaseEquipSlotData.h"

#include <cstdint>

struct NetPartnerSlotData : NetBaseEquipSlotData
{
    NetPartnerSlotData() = default;
    explicit NetPartnerSlotData(std::int32_t id) : NetBaseEquipSlotData(id) {}

    RECORD_FIELDS(NetPartnerSlotData, Id, IsUnLock, EquipInfoId)
};

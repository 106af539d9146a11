/*
 * Stores one owned partner, using the shared item fields under a record type of its own.
 */
#pragma once

#include "player/records/NetBaseEquipData.h"

#include <cstdint>

struct NetPartnerData : NetBaseEquipData
{
    NetPartnerData() = default;
    explicit NetPartnerData(std::int32_t id) : NetBaseEquipData(id) {}

    RECORD_FIELDS(NetPartnerData, Id, Level, CurCount, IsEquipped, EquippedSlotId, IsUnlock)
};

/*
 * Stores one skill slot, using the shared slot fields under its own record type.
 */
#pragma once

#include "player/records/NetBaseEquipSlotData.h"

#include <cstdint>

struct NetSkillSlotData : NetBaseEquipSlotData
{
    NetSkillSlotData() = default;
    explicit NetSkillSlotData(std::int32_t id) : NetBaseEquipSlotData(id) {}

    RECORD_FIELDS(NetSkillSlotData, Id, IsUnLock, EquipInfoId)
};

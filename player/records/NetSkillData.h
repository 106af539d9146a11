/*
 * Stores one owned skill, using the shared item fields under its own record type.
 */
#pragma once

#include "player/records/NetBaseEquipData.h"

#include <cstdint>

struct NetSkillData : NetBaseEquipData
{
    NetSkillData() = default;
    explicit NetSkillData(std::int32_t id) : NetBaseEquipData(id) {}

    RECORD_FIELDS(NetSkillData, Id, Level, CurCount, IsEquipped, EquippedSlotId, IsUnlock)
};

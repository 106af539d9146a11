#pragma once

#include "player/EquipBaseSlotInfo.h"

// One of the six skill slots (ids 0–5).
class SkillSlotInfo final : public EquipBaseSlotInfo
{
public:
    SkillSlotInfo(RecordAccess record, ::EquipBaseInfo* item);

    void SlotEquip(::EquipBaseInfo* item) override;
};

#pragma once

#include "player/EquipBaseSlotInfo.h"

// One of the three equipment slots (ids 0–2).
class EquipmentSlotInfo final : public EquipBaseSlotInfo
{
public:
    EquipmentSlotInfo(RecordAccess record, ::EquipBaseInfo* item);

    void SlotEquip(::EquipBaseInfo* item) override;
};

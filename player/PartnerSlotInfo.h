#pragma once

#include "player/EquipBaseSlotInfo.h"

// One of the five partner slots (ids 0–4).
class PartnerSlotInfo final : public EquipBaseSlotInfo
{
public:
    PartnerSlotInfo(RecordAccess record, ::EquipBaseInfo* item);

    void SlotEquip(::EquipBaseInfo* item) override;
};

/*
 * Places an item in an equipment slot and copies its level, with the snapshot texts for an
 * EquipmentInfo.
 */
#include "player/EquipmentSlotInfo.h"

#include "player/EquipmentInfo.h"
#include "player/OwnedItemRules.h"

#include <utility>

EquipmentSlotInfo::EquipmentSlotInfo(RecordAccess record, ::EquipBaseInfo* item)
    : EquipBaseSlotInfo(std::move(record))
{
    if (item != nullptr) SlotEquip(item);
}

void EquipmentSlotInfo::SlotEquip(::EquipBaseInfo* item)
{
    EquipBaseSlotInfo::SlotEquip(item);
    // The base call ignores null as well; this guards the reads below.
    if (item == nullptr) return;
    EquipInfoLv = item->Lv();
    if (dynamic_cast<EquipmentInfo*>(item) != nullptr) OwnedItemRules::TakeSnapshot(*this, *item);
}

/*
 * Fills a partner slot: the base class step runs first, then the item's level is copied, and its
 * name and icon texts only if it is a PartnerInfo.
 */
#include "player/PartnerSlotInfo.h"

#include "player/OwnedItemRules.h"
#include "player/PartnerInfo.h"

#include <utility>

PartnerSlotInfo::PartnerSlotInfo(RecordAccess record, ::EquipBaseInfo* item)
    : EquipBaseSlotInfo(std::move(record))
{
    if (item != nullptr) SlotEquip(item);
}

void PartnerSlotInfo::SlotEquip(::EquipBaseInfo* item)
{
    EquipBaseSlotInfo::SlotEquip(item);
    if (item == nullptr) return;
    EquipInfoLv = item->Lv();
    if (dynamic_cast<PartnerInfo*>(item) != nullptr) OwnedItemRules::TakeSnapshot(*this, *item);
}

/*
 * Equips an item in a skill slot: the base class handles it first, then its level is copied, and a
 * snapshot is taken only when the item really is a SkillInfo.
 */
#include "player/SkillSlotInfo.h"

#include "player/OwnedItemRules.h"
#include "player/SkillInfo.h"

#include <utility>

SkillSlotInfo::SkillSlotInfo(RecordAccess record, ::EquipBaseInfo* item)
    : EquipBaseSlotInfo(std::move(record))
{
    if (item != nullptr) SlotEquip(item);
}

void SkillSlotInfo::SlotEquip(::EquipBaseInfo* item)
{
    EquipBaseSlotInfo::SlotEquip(item);
    // A null item still reaches the base call, but EquipInfoLv is not written here.
    if (item == nullptr) return;
    EquipInfoLv = item->Lv();
    if (dynamic_cast<SkillInfo*>(item) != nullptr) OwnedItemRules::TakeSnapshot(*this, *item);
}

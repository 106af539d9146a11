// The equipment part of UserMgr: look-ups, equipping into the three slots, the better-equipment
// red points and the equipment source sum of the attributes.
#include "player/UserMgr.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "player/EquipmentInfo.h"
#include "player/EquipmentSlotInfo.h"
#include "player/IItemBuyPoints.h"
#include "tables/rows/EquipmentTable.h"
#include "tables/rules/GameHelperKeys.h"
#include "tables/rules/GameHelperQuality.h"

#include <algorithm>

namespace
{

using LumoFrameWork::EventManager;

constexpr std::int32_t TipAlreadyEquipped = 11047;
constexpr std::int32_t TipEquipped = 11048;

} // namespace

// Returns the first match or null; the list keeps the item alive, so the caller must not delete
// it.
EquipmentInfo* UserMgr::GetEquipmentInfo(std::int32_t id) const
{
    for (const auto& info : AllEquipmentInfos)
        if (info->Id == id) return info.get();
    return nullptr;
}

// Finds the first item whose selection mark equals the argument. The argument type picks the
// overload: true asks for the selected item, while 1 asks for the item with id 1.
EquipmentInfo* UserMgr::GetEquipmentInfo(bool select) const
{
    for (const auto& info : AllEquipmentInfos)
        if (info->IsSelect == select) return info.get();
    return nullptr;
}

EquipmentSlotInfo* UserMgr::GetEquipmentSlotInfo(std::int32_t id) const
{
    for (const auto& slot : AllEquipmentSlotInfos)
        if (slot->Id() == id) return slot.get();
    return nullptr;
}

void UserMgr::AddEquipmentInfo(std::shared_ptr<EquipmentInfo> info)
{
    if (info == nullptr) return;
    // Compares pointers, not ids: the same object is not added twice, but another object with the
    // same id would be.
    if (std::find(AllEquipmentInfos.begin(), AllEquipmentInfos.end(), info) != AllEquipmentInfos.end())
        return;
    AllEquipmentInfos.push_back(std::move(info));
}

std::vector<EquipmentInfo*> UserMgr::GetEquipmentInfosByAttributionType(std::int32_t attributionType) const
{
    std::vector<EquipmentInfo*> infos;
    // Items without a table row belong to no attribute here and are left out.
    for (const auto& info : AllEquipmentInfos)
        if (info->Table != nullptr && info->Table->AttributionType == attributionType)
            infos.push_back(info.get());
    return infos;
}

std::vector<EquipmentInfo*> UserMgr::GetQualityEquipmentInfos(std::int32_t qualityType) const
{
    std::vector<EquipmentInfo*> infos;
    for (const auto& info : AllEquipmentInfos)
        if (static_cast<std::int32_t>(GameHelper::GetQuality(info->Id)) == qualityType)
            infos.push_back(info.get());
    return infos;
}

// Puts the selected item into the given slot. The item and the slot each record the pairing, so
// both sides are updated together, and the events go out only after that.
void UserMgr::EquipEquipmentToSlot(std::int32_t slotId)
{
    EquipmentInfo* info = GetEquipmentInfo(true);
    if (info == nullptr) return;
    if (info->IsEquiped())
    {
        EventManager::TipEvent.BroadCastEvent(LocalizationExtensions::GetLocalizedString(TipAlreadyEquipped));
        return;
    }
    // One item of each attribute is equipped at a time: the one in a slot comes out first.
    const std::int32_t attributionType =
        info->Table != nullptr ? info->Table->AttributionType : info->FactorAttType;
    for (EquipmentInfo* other : GetEquipmentInfosByAttributionType(attributionType))
    {
        if (!other->IsEquiped()) continue;
        if (EquipmentSlotInfo* oldSlot = GetEquipmentSlotInfo(other->EquipSlotSlotId()))
        {
            other->EquipSlot(0, false);
            oldSlot->ResetSlot();
        }
        // At most one item of an attribute is equipped, so the search can stop at the first.
        break;
    }
    if (!info->Unlock()) return;
    EquipmentSlotInfo* slot = GetEquipmentSlotInfo(slotId);
    if (slot == nullptr || !slot->IsUnLock()) return;
    // A slot holding an item of another attribute gives it back first, so no item is left
    // marked as equipped in a slot that holds another.
    if (slot->EquipBaseInfo != nullptr && slot->EquipBaseInfo != info)
        slot->EquipBaseInfo->EquipSlot(0, false);
    info->EquipSlot(slotId, true);
    slot->SlotEquip(info);
    EventManager::TipEvent.BroadCastEvent(LocalizationExtensions::GetLocalizedString(TipEquipped) +
                                          info->Name);
    // Reported after SlotEquip, so that the name and level are read from the slot in its new
    // state.
    if (ItemBuyPoints != nullptr)
        ItemBuyPoints->EquipmentUnlockedInfo(slot->Id(), slot->EquipInfoName, slot->EquipInfoLv,
                                             slot->IsEquipped());
    UpdateEquipmentRedSys();
    OnEquipmentSlotInfoChangeEvent.Invoke();
    // Equipment is a source in GetAllFactors; this event also refreshes the combat power once its
    // handlers are added.
    OnFactorChangeEvent.Invoke();
}

// For attack and life separately, marks the unlocked item with the highest WillEquippedFactor,
// provided it is not already equipped. With 0.2 equipped and 0.3 in the bag, the 0.3 item gets the
// red point; once that one is equipped, none does.
void UserMgr::UpdateEquipmentRedSys()
{
    for (const GameEnum::AttType attType : {GameEnum::AttType::Atk, GameEnum::AttType::Life})
    {
        EquipmentInfo* best = nullptr;
        double bestFactor = 0.0;
        for (EquipmentInfo* info : GetEquipmentInfosByAttributionType(static_cast<std::int32_t>(attType)))
        {
            if (!info->Unlock()) continue;
            // Every unlocked item's point is cleared first, so a mark left from an earlier best
            // goes out before the new one is set.
            EventManager::RedPointChangeEvent.BroadCastEvent(
                GameHelper::GetEquipmentRedSysKey(info->Id, attType), 0);
            // The comparison is strict and starts at 0: of two equal items the first in the list
            // wins, and an item with factor 0 is never recommended.
            if (info->WillEquippedFactor > bestFactor)
            {
                best = info;
                bestFactor = info->WillEquippedFactor;
            }
        }
        if (best != nullptr && !best->IsEquiped())
            EventManager::RedPointChangeEvent.BroadCastEvent(
                GameHelper::GetEquipmentRedSysKey(best->Id, attType), 1);
    }
}

void UserMgr::DispatchEquipmentInfosChangeEvent()
{
    OnEquipmentInfosChangeEvent.Invoke();
    OnFactorChangeEvent.Invoke();
}

// Sums over all items of the attribute, without testing here whether they are equipped.
// GetAllFactors takes the result as a fraction: 0.1 + 0.4 gives 0.5, which is × 1.5 for a
// multiplicative attribute.
double UserMgr::GetEquipmentAllFactors(GameEnum::AttType attType)
{
    const auto type = static_cast<std::int32_t>(attType);
    double sum = 0.0;
    for (const auto& info : AllEquipmentInfos)
        if (info->FactorAttType == type) sum += info->OwnFactor + info->EquippedFactor();
    return sum;
}

// The owned-item part of UserMgr shared by equipment, skills and partners: copies, the build
// of the item lists and slots, slot unlocking, putting items into slots and strengthening.
#include "player/UserMgr.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/helpers/NumberText.h"
#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "player/EquipmentInfo.h"
#include "player/EquipmentSlotInfo.h"
#include "player/IItemBuyPoints.h"
#include "player/OwnedItemBuild.h"
#include "player/OwnedItemRules.h"
#include "player/PartnerInfo.h"
#include "player/PartnerSlotInfo.h"
#include "player/SkillInfo.h"
#include "player/SkillSlotInfo.h"
#include "player/UnLockInfo.h"
#include "tables/TableManager.h"
#include "tables/rows/EquipmentTable.h"
#include "tables/rows/FunctionUnlockTable.h"
#include "tables/rows/PartnerTable.h"
#include "tables/rows/RewardTable.h"
#include "tables/rows/SkillTable.h"

#include <array>
#include <string>

namespace
{

using LumoFrameWork::EventManager;

// Each count sizes the id array below and the slot lists built later. If a count grows without a
// new id, the array ends in 0, which SlotUnlockId's callers read as "no unlock row".
constexpr std::int32_t EquipmentSlotCount = 3;
constexpr std::int32_t SkillSlotCount = 6;
constexpr std::int32_t PartnerSlotCount = 5;

// FunctionUnlockTable rows of the slots, by slot id.
constexpr std::array<std::int32_t, EquipmentSlotCount> EquipmentSlotUnlockIds = {1009, 1008, 1047};
constexpr std::array<std::int32_t, SkillSlotCount> SkillSlotUnlockIds = {1012, 1020, 1025, 1035, 1039, 1043};
constexpr std::array<std::int32_t, PartnerSlotCount> PartnerSlotUnlockIds = {1016, 1023, 1033, 1036, 1042};

// The Add methods raise the red point under these keys with 1 and the Strength methods clear it
// with 0, so both sides must use the same text. Equipment has a key per attribute instead.
constexpr const char* SkillStrengthKey = "Game.Gloop.GloopSkillPage.GloopSkillStrength";
constexpr const char* PartnerStrengthKey = "Game.Partner.PartnerStrength";
constexpr std::int32_t TipEquipped = 11048;

// Slot ids count from 0 and index the array directly: skill slot 2 gives 1025. An id outside the
// array gives 0, and callers then bind no unlock condition.
template <std::size_t N>
std::int32_t SlotUnlockId(const std::array<std::int32_t, N>& ids, std::int32_t slotId)
{
    if (slotId < 0 || static_cast<std::size_t>(slotId) >= N) return 0;
    return ids[static_cast<std::size_t>(slotId)];
}

template <class TList> bool AnyCanLevelUp(const TList& items)
{
    for (const auto& item : items)
        if (item->CanLevelUp()) return true;
    return false;
}

// Returns the first entry with this id, or null when there is none or the entry is not a TItem.
// The list keeps ownership.
template <class TItem, class TList> TItem* FindItem(const TList& items, std::int32_t id)
{
    for (const auto& item : items)
        if (item->Id == id) return dynamic_cast<TItem*>(item.get());
    return nullptr;
}

// Matches by slot id, not by position in the list.
EquipBaseSlotInfo* FindSlot(const std::vector<std::shared_ptr<EquipBaseSlotInfo>>& slotInfos, std::int32_t id)
{
    for (const auto& slot : slotInfos)
        if (slot->Id() == id) return slot.get();
    return nullptr;
}

// Strengthen-all texts: each entry followed by ",".
struct LevelledTexts
{
    std::string Ids;
    std::string Names;
    std::string Lvs;

    // Called after LevelUpMax, so Lvs holds the new levels. Items 3 and 7 give Ids "3,7,", and the
    // same place in all three texts belongs to the same item.
    void Append(const EquipBaseInfo& item)
    {
        Ids += std::to_string(item.Id) + ",";
        Names += item.Name + ",";
        Lvs += std::to_string(item.Lv()) + ",";
    }
};

} // namespace

// ---- copies ----

void UserMgr::AddPartner(std::int32_t id, std::int32_t count, bool dispatchEvent)
{
    if (PartnerInfo* info = GetPartnerInfo(id))
    {
        info->Add(id, count);
        // Tested after Add, so the new copies count. Here the red point is only raised;
        // StrengthPartner and StrengthAllPartner clear it.
        if (info->CanLevelUp()) EventManager::RedPointChangeEvent.BroadCastEvent(PartnerStrengthKey, 1);
    }
    else
    {
        // The row is checked before anything is stored, so an unknown id leaves neither a record
        // nor an item, and no change event is sent.
        if (_tableManager->GetTableById<PartnerTable>(id) == nullptr)
        {
            engine::Log::Failure("PartnerTable has no row " + std::to_string(id) + "; no partner is made");
            return;
        }
        auto& records = _netUserInfo->Partners;
        records.push_back(OwnedItemBuild::NewRecord<NetPartnerData>(id));
        // The item is built on the record just pushed, at the last index, so the push has to come
        // first.
        AllPartnerInfos.push_back(std::make_shared<PartnerInfo>(
            *this, *_tableManager, OwnedItemBuild::ItemRecordAt(records, records.size() - 1)));
    }
    if (dispatchEvent) DispatchPartnerInfosChangeEvent();
}

void UserMgr::AddSkill(std::int32_t id, std::int32_t count, bool dispatchEvent)
{
    if (SkillInfo* info = GetSkillInfo(id))
    {
        info->Add(id, count);
        if (info->CanLevelUp()) EventManager::RedPointChangeEvent.BroadCastEvent(SkillStrengthKey, 1);
    }
    else
    {
        const SkillTable* row = _tableManager->GetTableById<SkillTable>(id);
        // A hero's exclusive skill has a row but can never be owned, so it is refused like an
        // unknown id. InitSkillInfo leaves such rows out for the same reason.
        if (row == nullptr || row->IsHeroSkill)
        {
            engine::Log::Failure("SkillTable has no owned skill " + std::to_string(id) +
                                 "; no skill is made");
            return;
        }
        auto& records = _netUserInfo->Skills;
        records.push_back(OwnedItemBuild::NewRecord<NetSkillData>(id));
        AllSkillInfos.push_back(std::make_shared<SkillInfo>(
            *this, *_tableManager, OwnedItemBuild::ItemRecordAt(records, records.size() - 1)));
    }
    if (dispatchEvent) DispatchSkillInfosChangeEvent();
}

void UserMgr::AddEquipment(std::int32_t id, std::int32_t count, bool dispatchEvent)
{
    if (EquipmentInfo* info = GetEquipmentInfo(id))
    {
        info->Add(id, count);
        // The key depends on the item's attribute, so equipment of one attribute raises its own
        // red point and leaves the others alone.
        if (info->CanLevelUp())
            EventManager::RedPointChangeEvent.BroadCastEvent(
                OwnedItemRules::EquipmentStrengthKey(info->FactorAttType), 1);
    }
    else
    {
        if (_tableManager->GetTableById<EquipmentTable>(id) == nullptr)
        {
            engine::Log::Failure("EquipmentTable has no row " + std::to_string(id) +
                                 "; no equipment is made");
            return;
        }
        auto& records = _netUserInfo->Equipments;
        records.push_back(OwnedItemBuild::NewRecord<NetEquipmentData>(id));
        AllEquipmentInfos.push_back(std::make_shared<EquipmentInfo>(
            *this, *_tableManager, OwnedItemBuild::ItemRecordAt(records, records.size() - 1)));
    }
    // Runs even when dispatchEvent is false, so a silent add still refreshes the equipment red
    // points; listeners of the change event are told after that.
    UpdateEquipmentRedSys();
    if (dispatchEvent) DispatchEquipmentInfosChangeEvent();
}

void UserMgr::AddItemReward(GameEnum::RewardType type, std::int32_t rewardId, double count,
                            bool dispatchEvent)
{
    // A reward id without a row is dropped without a message.
    const RewardTable* reward = FindRewardTable(rewardId);
    if (reward == nullptr) return;
    const std::int32_t copies = NumberText::TruncToInt32(count);
    // Each case checks the item's row first, so a reward that names a missing item is skipped
    // before the Add method would log a failure. A hero's exclusive skill does pass this check and
    // is turned away, with a log entry, in AddSkill.
    switch (type)
    {
    case GameEnum::RewardType::Partner:
        if (_tableManager->GetTableById<PartnerTable>(reward->ItemId) != nullptr)
            AddPartner(reward->ItemId, copies, dispatchEvent);
        break;
    case GameEnum::RewardType::Skill:
        if (_tableManager->GetTableById<SkillTable>(reward->ItemId) != nullptr)
            AddSkill(reward->ItemId, copies, dispatchEvent);
        break;
    case GameEnum::RewardType::Equipment:
        if (_tableManager->GetTableById<EquipmentTable>(reward->ItemId) != nullptr)
            AddEquipment(reward->ItemId, copies, dispatchEvent);
        break;
    default:
        break;
    }
}

// ---- look-ups ----

SkillInfo* UserMgr::GetSkillInfo(std::int32_t id) const
{
    return FindItem<SkillInfo>(AllSkillInfos, id);
}

PartnerInfo* UserMgr::GetPartnerInfo(std::int32_t id) const
{
    return FindItem<PartnerInfo>(AllPartnerInfos, id);
}

bool UserMgr::HaveUnLockSkillSlot() const
{
    for (const auto& slot : AllSkillSlotInfos)
        if (slot->IsUnLock()) return true;
    return false;
}

bool UserMgr::HaveUnlockPartnerSlot() const
{
    for (const auto& slot : AllPartnerSlotInfos)
        if (slot->IsUnLock()) return true;
    return false;
}

bool UserMgr::HaveEmptySkillSlot() const
{
    // A locked slot does not count as empty. BaseInfoToSlot uses the same test to choose its
    // target, so true here means that a skill not yet equipped would find a place in this list.
    for (const auto& slot : AllSkillSlotInfos)
        if (slot->IsUnLock() && !slot->IsEquipped()) return true;
    return false;
}

bool UserMgr::HaveEmptyPartnerSlot() const
{
    // The partner counterpart of HaveEmptySkillSlot, with the same test.
    for (const auto& slot : AllPartnerSlotInfos)
        if (slot->IsUnLock() && !slot->IsEquipped()) return true;
    return false;
}

// ---- build steps ----

void UserMgr::CheckOwnedItemRecords(RecordCheck& check)
{
    NetUserInfo& record = *_netUserInfo;
    // Each text repeats the name of the field passed after it, so renaming a field means changing
    // both. The counts are those the slot builders below use, which keeps the check and the build
    // in step.
    OwnedItemBuild::CheckRecords(check, "Equipments", record.Equipments, "EquipmentSlots",
                                 record.EquipmentSlots, EquipmentSlotCount);
    OwnedItemBuild::CheckRecords(check, "Skills", record.Skills, "SkillSlots", record.SkillSlots,
                                 SkillSlotCount);
    OwnedItemBuild::CheckRecords(check, "Partners", record.Partners, "PartnersSlots", record.PartnersSlots,
                                 PartnerSlotCount);
}

void UserMgr::InitEquipmentInfo()
{
    std::vector<std::int32_t> rowIds;
    if (auto rows = _tableManager->GetTables<EquipmentTable>())
        for (const EquipmentTable* row : *rows)
            rowIds.push_back(row->Id);
    // With no saved equipment, each table row is added as one copy. AddEquipment makes both the
    // record and the item, hence the return: going on to BuildItems would work on records that
    // already have their items. Each add sends its change event.
    if (_netUserInfo->Equipments.empty())
    {
        for (std::int32_t id : rowIds)
            AddEquipment(id, 1, true);
        return;
    }
    OwnedItemBuild::BuildItems<EquipmentInfo>(*this, *_tableManager, "EquipmentTable", rowIds,
                                              _netUserInfo->Equipments, AllEquipmentInfos);
}

void UserMgr::InitSkillInfo()
{
    // Exclusive hero skills are never owned items.
    std::vector<std::int32_t> rowIds;
    // Filtering here serves both ways on: AddSkill would refuse these rows and log each one, and
    // BuildItems gets a row list without them.
    if (auto rows = _tableManager->GetTables<SkillTable>())
        for (const SkillTable* row : *rows)
            if (!row->IsHeroSkill) rowIds.push_back(row->Id);
    if (_netUserInfo->Skills.empty())
    {
        for (std::int32_t id : rowIds)
            AddSkill(id, 1, true);
        return;
    }
    OwnedItemBuild::BuildItems<SkillInfo>(*this, *_tableManager, "SkillTable", rowIds, _netUserInfo->Skills,
                                          AllSkillInfos);
}

void UserMgr::InitPartnerInfo()
{
    std::vector<std::int32_t> rowIds;
    if (auto rows = _tableManager->GetTables<PartnerTable>())
        for (const PartnerTable* row : *rows)
            rowIds.push_back(row->Id);
    // Same two ways as for equipment: a new player gets a partner per row, a saved one gets items
    // built from the records. Without a table the row list is empty and the first way adds
    // nothing.
    if (_netUserInfo->Partners.empty())
    {
        for (std::int32_t id : rowIds)
            AddPartner(id, 1, true);
        return;
    }
    OwnedItemBuild::BuildItems<PartnerInfo>(*this, *_tableManager, "PartnerTable", rowIds,
                                            _netUserInfo->Partners, AllPartnerInfos);
}

void UserMgr::InitEquipSlotInfo()
{
    // Equipment slots bind their unlock condition while they are built, through the second
    // callback. Skill and partner slots pass an empty one, because their binding needs the list of
    // still-locked infos that only InitInnerAllSlotUnlockInfos receives.
    OwnedItemBuild::BuildSlots<EquipmentSlotInfo>(
        _netUserInfo->EquipmentSlots, EquipmentSlotCount, AllEquipmentSlotInfos,
        [this](std::int32_t id) -> EquipBaseInfo* { return GetEquipmentInfo(id); },
        [this](EquipmentSlotInfo& slot) { InitEquipmentSlotUnlockInfos(slot); }, "装备插槽数据初始化失败：");
}

void UserMgr::InitSkillSlotInfo()
{
    // The look-up callback searches AllSkillInfos, so InitSkillInfo has to run first; otherwise no
    // saved skill id would be found for its slot.
    OwnedItemBuild::BuildSlots<SkillSlotInfo>(
        _netUserInfo->SkillSlots, SkillSlotCount, AllSkillSlotInfos,
        [this](std::int32_t id) -> EquipBaseInfo* { return GetSkillInfo(id); }, [](SkillSlotInfo&) {},
        "技能插槽数据初始化失败：");
}

void UserMgr::InitPartnerSlotInfo()
{
    // Needs InitPartnerInfo first, since GetPartnerInfo searches the list built there.
    OwnedItemBuild::BuildSlots<PartnerSlotInfo>(
        _netUserInfo->PartnersSlots, PartnerSlotCount, AllPartnerSlotInfos,
        [this](std::int32_t id) -> EquipBaseInfo* { return GetPartnerInfo(id); }, [](PartnerSlotInfo&) {},
        "伙伴插槽数据初始化失败：");
}

void UserMgr::RefreshPartnerAndSkillEquippedFactors()
{
    // The cast reaches the method of the derived type and skips an entry of any other type.
    for (const auto& partner : AllPartnerInfos)
        if (auto* info = dynamic_cast<PartnerInfo*>(partner.get())) info->RefreshEquippedFactor();
    for (const auto& skill : AllSkillInfos)
        if (auto* info = dynamic_cast<SkillInfo*>(skill.get())) info->RefreshEquippedFactor();
}

// ---- slot unlocking ----

void UserMgr::InitEquipmentSlotUnlockInfos(EquipmentSlotInfo& slot)
{
    // The handler is added before the condition is set up, so an unlock that happens during the
    // setup is reported too.
    slot.OnUnlockEvent.Add(engine::Action<EquipBaseSlotInfo*>(this, &UserMgr::OnEquipmentSlotInfoUnlock));
    // Equipment slot 1 gives row 1008. A slot id outside the array gives 0, and the slot keeps its
    // handler but gets no task to wait for.
    const std::int32_t unlockId = SlotUnlockId(EquipmentSlotUnlockIds, slot.Id());
    if (unlockId == 0) return;
    slot.InitUnlockInfo(_tableManager->GetTableById<FunctionUnlockTable>(unlockId));
    // UnlockType is read after InitUnlockInfo has been given the row; registering earlier would
    // use the type the slot had before. The cast picks the UnLock overload that takes a number,
    // which is what the task event delivers.
    RegisterTaskEvent(static_cast<GameEnum::TaskType>(slot.UnlockType),
                      engine::Action<int>(static_cast<EquipBaseSlotInfo*>(&slot),
                                          static_cast<void (EquipBaseSlotInfo::*)(std::int32_t)>(
                                              &EquipBaseSlotInfo::UnLock)));
}

void UserMgr::InitInnerAllSlotUnlockInfos(const std::vector<UnLockInfo*>* infos)
{
    // Without the list nothing can be told apart as locked or open, so all slots stay as they are.
    // An empty list is different: each slot whose row exists is then opened.
    if (infos == nullptr) return;
    for (const auto& slot : AllSkillSlotInfos)
        InitSkillSlotUnlockInfos(*slot, *infos);
    for (const auto& slot : AllPartnerSlotInfos)
        InitPartnerSlotUnlockInfos(*slot, *infos);
}

namespace
{

// Binds a skill or partner slot to the still-locked info of its row. A row that exists but has no
// still-locked info is open already, so the slot opens too: its opening may have been saved by
// the unlock manager in a run that ended before the player record was saved.
template <std::size_t N>
void BindSlotUnlock(EquipBaseSlotInfo& slot, const std::array<std::int32_t, N>& unlockIds,
                    const std::vector<UnLockInfo*>& infos, TableManager& tableManager)
{
    // Partner slot 1 gives 1023. If an info in the list carries row 1023, the slot waits for that
    // unlock; if none does but the row exists, the slot opens at once.
    const std::int32_t unlockId = SlotUnlockId(unlockIds, slot.Id());
    if (unlockId == 0) return;
    for (const auto& info : infos)
    {
        if (info != nullptr && info->Table != nullptr && info->Table->Id == unlockId)
        {
            slot.InitUnlockInfo(info);
            slot.ListenGameUnlock();
            return;
        }
    }
    const FunctionUnlockTable* row = tableManager.GetTableById<FunctionUnlockTable>(unlockId);
    slot.InitUnlockInfo(row);
    // A missing row is no proof that the slot was opened, so the slot stays closed.
    if (row != nullptr) slot.UnLockByOpenRow();
}

} // namespace

void UserMgr::InitSkillSlotUnlockInfos(EquipBaseSlotInfo& slot, const std::vector<UnLockInfo*>& infos)
{
    // Must come before BindSlotUnlock, which may open the slot at once; a handler added later
    // would miss that opening.
    slot.OnUnlockEvent.AddOnce(engine::Action<EquipBaseSlotInfo*>(this, &UserMgr::OnSkillSlotInfoUnlock));
    BindSlotUnlock(slot, SkillSlotUnlockIds, infos, *_tableManager);
}

void UserMgr::InitPartnerSlotUnlockInfos(EquipBaseSlotInfo& slot, const std::vector<UnLockInfo*>& infos)
{
    // Added before the binding for the same reason as in InitSkillSlotUnlockInfos.
    slot.OnUnlockEvent.AddOnce(engine::Action<EquipBaseSlotInfo*>(this, &UserMgr::OnPartnerSlotInfoUnlock));
    BindSlotUnlock(slot, PartnerSlotUnlockIds, infos, *_tableManager);
}

void UserMgr::OnEquipmentSlotInfoUnlock(EquipBaseSlotInfo* slot)
{
    // The handler takes itself off, so one slot is reported once. The Action has to be built from
    // the same object and method as the one added in InitEquipmentSlotUnlockInfos, or it would not
    // match. The skill and partner handlers work alike.
    slot->OnUnlockEvent.Remove(engine::Action<EquipBaseSlotInfo*>(this, &UserMgr::OnEquipmentSlotInfoUnlock));
    if (ItemBuyPoints != nullptr)
        ItemBuyPoints->EquipmentUnlockedInfo(slot->Id(), slot->EquipInfoName, slot->EquipInfoLv,
                                             slot->IsEquipped());
    OnEquipmentSlotInfoChangeEvent.Invoke();
}

void UserMgr::OnSkillSlotInfoUnlock(EquipBaseSlotInfo* slot)
{
    slot->OnUnlockEvent.Remove(engine::Action<EquipBaseSlotInfo*>(this, &UserMgr::OnSkillSlotInfoUnlock));
    if (ItemBuyPoints != nullptr) ItemBuyPoints->SkillSlotUnlockedInfo(slot->Id(), slot->IsEquipped());
    OnSkillSlotInfoChangeEvent.Invoke();
}

void UserMgr::OnPartnerSlotInfoUnlock(EquipBaseSlotInfo* slot)
{
    slot->OnUnlockEvent.Remove(engine::Action<EquipBaseSlotInfo*>(this, &UserMgr::OnPartnerSlotInfoUnlock));
    if (ItemBuyPoints != nullptr) ItemBuyPoints->PartnerSlotUnlockedInfo(slot->Id(), slot->IsEquipped());
    OnPartnerSlotInfoChangeEvent.Invoke();
}

// ---- slots ----

void UserMgr::BaseInfoToSlot(ItemSlotList& slotInfos, EquipBaseInfo* info, bool toSlot)
{
    if (info == nullptr) return;
    if (!toSlot)
    {
        // Taking out an item that is in no slot changes nothing. The flag must be asked before the
        // slot id, because 0 is the id of the first slot as well as the value given to a freed
        // item.
        if (!info->IsEquiped()) return;
        // Looked up before the item is freed, since freeing overwrites the slot id this search
        // needs.
        EquipBaseSlotInfo* slot = FindSlot(slotInfos, info->EquipSlotSlotId());
        // An item whose saved slot is gone is freed all the same, or it would stay stuck.
        info->EquipSlot(0, false);
        if (slot != nullptr) slot->ResetSlot();
        return;
    }
    if (info->IsEquiped()) return;
    // Only an open slot takes an item.
    EquipBaseSlotInfo* target = nullptr;
    // The first open and empty slot in list order wins: with slot 0 taken and slots 1 and 2 open
    // and empty, the item goes to slot 1.
    for (const auto& slot : slotInfos)
    {
        if (slot->IsUnLock() && !slot->IsEquipped())
        {
            target = slot.get();
            break;
        }
    }
    // With no free slot the item stays out and no tip is shown.
    if (target == nullptr) return;
    // Item and slot each record the pairing, so both calls belong together; one without the other
    // would leave the two sides disagreeing.
    info->EquipSlot(target->Id(), true);
    target->SlotEquip(info);
    std::string tip = LocalizationExtensions::GetLocalizedString(TipEquipped);
    // Only a partner's name is added to the tip; other items show the bare text.
    if (dynamic_cast<PartnerInfo*>(info) != nullptr) tip += info->Name;
    EventManager::TipEvent.BroadCastEvent(tip);
    if (ItemBuyPoints != nullptr) ItemBuyPoints->PartnerSlotUnlockedInfo(target->Id(), info->IsEquiped());
}

void UserMgr::ReplaceInfoToSlot(ItemSlotList& slotInfos, EquipBaseInfo* fromInfo, EquipBaseInfo* toInfo)
{
    if (fromInfo == nullptr || toInfo == nullptr || fromInfo == toInfo) return;
    EquipBaseSlotInfo* slot = FindSlot(slotInfos, fromInfo->EquipSlotSlotId());
    // The old item must sit in a slot of this list and the new one in none. Otherwise nothing is
    // touched, so an item can't end up in two slots.
    if (slot == nullptr || !fromInfo->IsEquiped() || toInfo->IsEquiped()) return;
    // The slot is emptied on both sides before it is filled again. The pointer found above stays
    // good, so the new item gets the same slot.
    fromInfo->EquipSlot(0, false);
    slot->ResetSlot();
    toInfo->EquipSlot(slot->Id(), true);
    slot->SlotEquip(toInfo);
    // The type of the replaced item decides who is told: anything that is not a partner is treated
    // as a skill.
    if (dynamic_cast<PartnerInfo*>(fromInfo) == nullptr)
    {
        if (ItemBuyPoints != nullptr)
            ItemBuyPoints->SkillSlotUnlockedInfo(fromInfo->Id, fromInfo->IsEquiped());
        OnSkillSlotInfoChangeEvent.Invoke();
    }
    else
    {
        if (ItemBuyPoints != nullptr)
            ItemBuyPoints->PartnerSlotUnlockedInfo(slot->Id(), fromInfo->IsEquiped());
        OnPartnerSlotInfoChangeEvent.Invoke();
    }
}

void UserMgr::EquipSkillToSlot(ItemSlotList& slotInfos, EquipBaseInfo* info, bool toSlot)
{
    BaseInfoToSlot(slotInfos, info, toSlot);
    // Reported after the move, so IsEquiped tells the result and not the request: a skill that
    // found no free slot is reported as not equipped. The event below is sent even when nothing
    // moved.
    if (info != nullptr && ItemBuyPoints != nullptr)
    {
        ItemBuyPoints->SkillUnlockedInfo(info->Id, info->Name, info->Lv(), info->IsEquiped());
        ItemBuyPoints->SkillSlotUnlockedInfo(info->Id, info->IsEquiped());
    }
    OnSkillSlotInfoChangeEvent.Invoke();
}

void UserMgr::EquipPartnerToSlot(ItemSlotList& slotInfos, EquipBaseInfo* info, bool toSlot)
{
    BaseInfoToSlot(slotInfos, info, toSlot);
    // Sent whether or not the partner moved, and for a null partner too.
    OnPartnerSlotInfoChangeEvent.Invoke();
}

// ---- strengthening ----

void UserMgr::StrengthEquipment(std::int32_t id)
{
    EquipmentInfo* info = GetEquipmentInfo(id);
    if (info == nullptr) return;
    if (info->CanLevelUp())
    {
        info->LevelUpMax();
        DispatchEquipmentInfosChangeEvent();
    }
    // The red point belongs to the whole attribute, so it goes out only when no equipment of that
    // attribute, this one included, can still level up. The check also runs when this item could
    // not level, which clears a mark that no longer applies.
    for (const auto& other : AllEquipmentInfos)
        if (other->FactorAttType == info->FactorAttType && other->CanLevelUp()) return;
    EventManager::RedPointChangeEvent.BroadCastEvent(
        OwnedItemRules::EquipmentStrengthKey(info->FactorAttType), 0);
}

void UserMgr::StrengthSkill(std::int32_t id)
{
    SkillInfo* info = GetSkillInfo(id);
    if (info == nullptr) return;
    if (info->CanLevelUp())
    {
        info->LevelUpMax();
        DispatchSkillInfosChangeEvent();
    }
    // Skills share one red point, so the whole list is checked and not just this skill.
    if (!AnyCanLevelUp(AllSkillInfos)) EventManager::RedPointChangeEvent.BroadCastEvent(SkillStrengthKey, 0);
}

void UserMgr::StrengthPartner(std::int32_t id)
{
    PartnerInfo* info = GetPartnerInfo(id);
    if (info == nullptr) return;
    if (info->CanLevelUp())
    {
        info->LevelUpMax();
        DispatchPartnerInfosChangeEvent();
    }
    // One red point covers all partners, as with skills.
    if (!AnyCanLevelUp(AllPartnerInfos))
        EventManager::RedPointChangeEvent.BroadCastEvent(PartnerStrengthKey, 0);
}

bool UserMgr::StrengthAllEquipment(std::int32_t attType)
{
    LevelledTexts texts;
    bool levelled = false;
    for (const auto& info : AllEquipmentInfos)
    {
        // Only this attribute's equipment is raised. CanLevelUp is asked as the loop reaches each
        // item, not in advance.
        if (info->FactorAttType != attType || !info->CanLevelUp()) continue;
        info->LevelUpMax();
        texts.Append(*info);
        levelled = true;
    }
    // Sent even when nothing levelled; the three texts are empty then.
    if (ItemBuyPoints != nullptr) ItemBuyPoints->UpgradeEquipments(texts.Ids, texts.Names, texts.Lvs);
    if (levelled)
    {
        // One event for the whole batch instead of one per item. The red point is cleared without
        // another check, which relies on LevelUpMax leaving none of these items able to level up.
        DispatchEquipmentInfosChangeEvent();
        EventManager::RedPointChangeEvent.BroadCastEvent(OwnedItemRules::EquipmentStrengthKey(attType), 0);
    }
    return levelled;
}

void UserMgr::StrengthAllSkill()
{
    LevelledTexts texts;
    bool levelled = false;
    for (const auto& info : AllSkillInfos)
    {
        if (!info->CanLevelUp()) continue;
        info->LevelUpMax();
        texts.Append(*info);
        levelled = true;
    }
    // The points are sent before the change event, and also with empty texts; the event and the
    // red point follow only if a skill levelled.
    if (ItemBuyPoints != nullptr) ItemBuyPoints->UpgradeSkills(texts.Ids, texts.Names, texts.Lvs);
    if (!levelled) return;
    DispatchSkillInfosChangeEvent();
    EventManager::RedPointChangeEvent.BroadCastEvent(SkillStrengthKey, 0);
}

void UserMgr::StrengthAllPartner()
{
    LevelledTexts texts;
    std::vector<std::vector<std::int32_t>> raceTypes;
    bool levelled = false;
    for (const auto& info : AllPartnerInfos)
    {
        if (!info->CanLevelUp()) continue;
        info->LevelUpMax();
        texts.Append(*info);
        // A partner without its table row is still levelled and listed in the texts but adds no
        // race entry, so the two line up by position only when every levelled partner has a row.
        if (auto* partner = dynamic_cast<PartnerInfo*>(info.get());
            partner != nullptr && partner->Table != nullptr)
            raceTypes.push_back(partner->Table->RaceType);
        levelled = true;
    }
    if (ItemBuyPoints != nullptr) ItemBuyPoints->UpgradePets(raceTypes, texts.Ids, texts.Names, texts.Lvs);
    if (!levelled) return;
    DispatchPartnerInfosChangeEvent();
    EventManager::RedPointChangeEvent.BroadCastEvent(PartnerStrengthKey, 0);
}

void UserMgr::DispatchSkillInfosChangeEvent()
{
    // The list event goes first, then the general factor event, since levels and new items can
    // change the factors. The methods above call this after their changes are complete, so
    // listeners don't see a half-done batch.
    OnSkillInfosChangeEvent.Invoke();
    OnFactorChangeEvent.Invoke();
}

void UserMgr::DispatchPartnerInfosChangeEvent()
{
    // Same order as for skills: the partner list first, then the factors.
    OnPartnerInfosChangeEvent.Invoke();
    OnFactorChangeEvent.Invoke();
}

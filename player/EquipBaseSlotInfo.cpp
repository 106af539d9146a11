/*
 * Keeps one slot's open state and the item it holds. A matching task condition, the slot's own
 * unlock info or a row found open already each lead to Open, which saves the flag, stops listening
 * and tells the listeners. Each route tests the saved flag first, so Open runs once per slot.
 */
#include "player/EquipBaseSlotInfo.h"

#include "core/GameConfig.h"
#include "core/events/EventManager.h"
#include "player/EquipBaseInfo.h"
#include "player/UnLockInfo.h"
#include "player/records/NetBaseEquipSlotData.h"
#include "tables/rows/FunctionUnlockTable.h"

#include <utility>

EquipBaseSlotInfo::EquipBaseSlotInfo(RecordAccess record) : m_Record(std::move(record)) {}

EquipBaseSlotInfo::~EquipBaseSlotInfo() = default;

NetBaseEquipSlotData& EquipBaseSlotInfo::Record() const
{
    return m_Record();
}

std::int32_t EquipBaseSlotInfo::Id() const
{
    return Record().Id;
}

std::int32_t EquipBaseSlotInfo::EquipInfoId() const
{
    return Record().EquipInfoId;
}

bool EquipBaseSlotInfo::IsEquipped() const
{
    // Id 0 marks an empty slot.
    return Record().EquipInfoId != 0;
}

bool EquipBaseSlotInfo::IsUnLock() const
{
    // The override applies to this answer only; the unlock routes test the record itself.
    return Record().IsUnLock || LumoFrameWork::GameConfig::IsWhiteTicket;
}

void EquipBaseSlotInfo::SlotEquip(::EquipBaseInfo* item)
{
    // Null is ignored and does not empty the slot; ResetSlot does that.
    if (item == nullptr) return;
    Record().EquipInfoId = item->Id;
    EquipBaseInfo = item;
}

void EquipBaseSlotInfo::InitUnlockInfo(const FunctionUnlockTable* row)
{
    UnlockTable = row;
    if (row != nullptr) UnlockType = row->UnlockConditionType;
}

void EquipBaseSlotInfo::InitUnlockInfo(::UnLockInfo* unLockInfo)
{
    UnLockInfo = unLockInfo;
    // The row comes from the info, so a null info clears UnlockTable too.
    InitUnlockInfo(unLockInfo != nullptr ? unLockInfo->Table : nullptr);
}

void EquipBaseSlotInfo::UnLock(std::int32_t conditionId)
{
    if (Record().IsUnLock || UnlockTable == nullptr) return;
    if (conditionId != UnlockTable->UnlockConditionId) return;
    Open();
}

void EquipBaseSlotInfo::UnLock(::UnLockInfo* unLockInfo)
{
    if (Record().IsUnLock) return;
    // Infos are compared by address, so an opening meant for another slot is ignored.
    if (unLockInfo == nullptr || unLockInfo != UnLockInfo || !unLockInfo->UnLock) return;
    Open();
}

void EquipBaseSlotInfo::UnLockByOpenRow()
{
    if (Record().IsUnLock) return;
    Open();
}

void EquipBaseSlotInfo::ResetSlot()
{
    Record().EquipInfoId = 0;
    EquipBaseInfo = nullptr;
}

void EquipBaseSlotInfo::ListenGameUnlock()
{
    // The cast picks the UnLockInfo overload of UnLock; the name alone is ambiguous.
    m_GameUnlock = LumoFrameWork::EventManager::GameUnlockEvent.Connect(engine::Action<::UnLockInfo*>(
        this, static_cast<void (EquipBaseSlotInfo::*)(::UnLockInfo*)>(&EquipBaseSlotInfo::UnLock)));
}

void EquipBaseSlotInfo::Open()
{
    Record().IsUnLock = true;
    // The info belongs to the unlock manager and goes once its row is open.
    UnLockInfo = nullptr;
    m_GameUnlock.Disconnect();
    // Raised last, so listeners see the slot open and its info already dropped.
    OnUnlockEvent.Invoke(this);
}

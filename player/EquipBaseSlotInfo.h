#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"

#include <cstdint>
#include <functional>
#include <string>

class EquipBaseInfo;
class FunctionUnlockTable;
class UnLockInfo;
struct NetBaseEquipSlotData;

// The base of the equipment, skill and partner slots: open or closed, empty or holding one item.
// A slot opens through its unlock row: equipment slots on a task event, skill and partner slots
// when the unlock manager opens their row. Slots never close again.
class EquipBaseSlotInfo
{
public:
    // Reaches the slot's saved record by its place in the player record's list.
    using RecordAccess = std::function<NetBaseEquipSlotData&()>;

    explicit EquipBaseSlotInfo(RecordAccess record);
    virtual ~EquipBaseSlotInfo();
    EquipBaseSlotInfo(const EquipBaseSlotInfo&) = delete;
    EquipBaseSlotInfo& operator=(const EquipBaseSlotInfo&) = delete;

    // Raised once, when the slot opens.
    engine::Signal<EquipBaseSlotInfo, EquipBaseSlotInfo*> OnUnlockEvent;
    // The item in the slot, or none.
    ::EquipBaseInfo* EquipBaseInfo = nullptr;
    // Level, name and icon id of the item when it was placed (a snapshot).
    std::int32_t EquipInfoLv = 0;
    std::string EquipInfoName;
    std::string EquipInfoIcon;
    const FunctionUnlockTable* UnlockTable = nullptr;
    // The row's condition type (a task type).
    std::int32_t UnlockType = 0;
    // The row's still-locked unlock info (skill and partner slots only).
    ::UnLockInfo* UnLockInfo = nullptr;

    NetBaseEquipSlotData& Record() const;
    std::int32_t Id() const;
    std::int32_t EquipInfoId() const;
    bool IsEquipped() const;
    // Open; a tester account sees every slot open without the record changing.
    bool IsUnLock() const;

    // Writes the item's id and keeps the item; each kind also takes its snapshot texts.
    virtual void SlotEquip(::EquipBaseInfo* item);
    void InitUnlockInfo(const FunctionUnlockTable* row);
    void InitUnlockInfo(::UnLockInfo* unLockInfo);
    // Task-channel form: opens on the row's exact condition id.
    void UnLock(std::int32_t conditionId);
    // Unlock-event form: opens when this slot's own info was opened.
    void UnLock(::UnLockInfo* unLockInfo);
    // Empties the slot (the snapshot texts stay).
    void ResetSlot();

    // Opens a slot whose unlock row was found open already (at load).
    void UnLockByOpenRow();
    // Follows the unlock manager's openings until the slot opens (skill and partner slots).
    void ListenGameUnlock();

private:
    void Open();

    RecordAccess m_Record;
    engine::Connection m_GameUnlock;
};

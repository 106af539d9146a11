#pragma once

#include "core/GameEnum.h"
#include "engine/core/Signal.h"
#include "engine/core/LifetimeGuard.h"

#include <cstdint>
#include <vector>

class FunctionUnlockTable;

// One feature of FunctionUnlockTable that is still locked. It opens when a task event of its
// condition type carries its condition id while the row it depends on is open, or when that
// row opens after its own condition was met ("pending"). Made and owned by UnLockMgr; it lives
// as long as the manager, also after it opened.
class UnLockInfo
{
public:
    // pending: the record's list of pending ids, shared with the manager (may be nullptr).
    UnLockInfo(const FunctionUnlockTable* table, std::vector<std::int32_t>* pending);
    UnLockInfo(const UnLockInfo&) = delete;
    UnLockInfo& operator=(const UnLockInfo&) = delete;

    // The row's Id (0 without a row).
    std::int32_t Id() const;

    // The task-event handler: opens (or becomes pending) when conditionId is the row's
    // UnlockConditionId. Does nothing once the info has opened.
    void Update(int conditionId);
    // Sets the prerequisite and listens to its opening (nothing for nullptr).
    void InitPreUnLockInfo(UnLockInfo* info);
    // The prerequisite opened: opens this info when its own condition was met before.
    void PreUnLockInfoChange(UnLockInfo* info);

    // The handler registered on the task channel: Update while this info lives.
    engine::Action<int> UpdateHandler();

    const FunctionUnlockTable* Table = nullptr;
    GameEnum::TaskType TaskType = GameEnum::TaskType::None;
    bool UnLock = false;
    // The still-locked prerequisite, resolved once at load; nullptr for none.
    UnLockInfo* PreUnLockInfo = nullptr;
    // Raised when the info opens (after UnLock is set).
    engine::Signal<UnLockInfo, UnLockInfo*> OnChangeEvent;
    // Raised when the condition is met while the prerequisite is still locked.
    engine::Signal<UnLockInfo, UnLockInfo*> SelfUnLockButPreNotUnlockEvent;

private:
    void Open();

    std::vector<std::int32_t>* m_Pending = nullptr;
    // The task channel outlives the info's manager; its handler must not reach a gone info.
    engine::LifetimeGuard m_Lifetime;
};

#pragma once

#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "liveops/dailytask/DailyTaskInfo.h"
#include "liveops/dailytask/NetDailyTask.h"
#include "player/UnLockGate.h"
#include "tables/FixedRows.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
} // namespace LumoFrameWork

class TableManager;
class UnLockMgr;
class UserMgr;

// The daily tasks (record kind 16): one task per DailyTaskTable row, counting the task events
// of its type, taken for its reward once finished. Locked until unlock 1021 opens; the list is
// made afresh once per new local date (LastResetDate), at start or at the day change.
//  - Finished-and-untaken tasks come first, then open ones, then taken ones.
//  - "Game.DailTask.Item<Id-101>" is lit exactly while a task is finished and not taken.
class DailyTaskMgr : public LumoFrameWork::INetHandler,
                     public LumoFrameWork::IDispose,
                     public Injection::IInjectable
{
public:
    static constexpr std::int32_t unLockId = FixedRows::DailyTaskUnlock;
    static constexpr std::int32_t firstTaskId = 101;

    DailyTaskMgr();
    ~DailyTaskMgr() override;
    DailyTaskMgr(const DailyTaskMgr&) = delete;
    DailyTaskMgr& operator=(const DailyTaskMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;

    // Loads the record and, once the unlock manager is ready, builds the list when unlocked.
    void InitNetData(engine::Action<> callBack) override;
    // Stamps LastLogoutTime and writes the record when its text changed.
    void SaveNetData() override;
    // Leaves the task channels and the day change, drops the list and the injected managers.
    void Dispose() override;

    const std::vector<DailyTaskInfo*>& AllDailyTaskInfos() const { return m_AllDailyTaskInfos; }
    // The first task with the id, or nullptr.
    DailyTaskInfo* GetDailyTaskInfo(std::int32_t id) const;
    // Takes a finished, untaken task: reward granted, moved to the end. False otherwise.
    bool TakeDailyTaskReward(std::int32_t taskId);
    bool IsUnLock() const { return m_Record && m_Record->UnLock; }
    const NetDailyTask* Record() const { return m_Record ? &*m_Record : nullptr; }
    // The red-point key of a task id.
    static std::string RedPointKey(std::int32_t taskId);

    // The list or a task changed.
    engine::Signal<DailyTaskMgr> OnChangeEvent;

    // Required: InitNetData checks them once and builds no task without them.
    LumoFrameWork::SaveMgr* saveMgr = nullptr;
    TableManager* tableManager = nullptr;
    UnLockMgr* unLockMgr = nullptr;
    UserMgr* _userMgr = nullptr;

private:
    void Start(const engine::Action<>& callBack);
    void InitUnlock();
    void OnUnLockInfoChange();
    void InitTaskInfos();
    void InitAllTask();
    // Makes the task of each saved line from the first index on (lines without a table row are
    // logged and dropped).
    void NewDailyTaskInfos();
    void InitOrder();
    // Leaves every task's channel and drops the list (the saved lines stay).
    void ReleaseTasks();
    void OnDailyTaskInfoChange(DailyTaskInfo* task);
    void ResetNewDay();
    void SetRedPoint(const DailyTaskInfo& task, int count) const;

    std::optional<NetDailyTask> m_Record;
    std::vector<std::unique_ptr<DailyTaskInfo>> m_Infos;
    std::vector<DailyTaskInfo*> m_AllDailyTaskInfos;
    bool m_Started = false;
    // Every handler the manager keeps; Dispose clears them in one call.
    std::vector<engine::Connection> m_Connections;
    UnLockGate m_UnLockGate;
    engine::LifetimeGuard m_Lifetime;
};

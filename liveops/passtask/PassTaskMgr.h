#pragma once

#include "core/injection/IInjectable.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "liveops/passtask/NetPassInfo.h"
#include "liveops/passtask/PassLocalTaskInfo.h"
#include "liveops/passtask/PassTaskInfos.h"
#include "tables/FixedRows.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace LumoFrameWork
{
class Timer;
}

class IPassTaskHost;
class PassesTable;
class TableManager;
class UserMgr;

// The battle pass tasks: a daily set drawn each local day from PassesTable's pool, open to
// everyone, and the two weekly tasks of the paid track, renewed each Sunday. Tasks count the
// task events of their type; a finished task moves to the top and lights its dot; collecting it
// gives its experience to the pass (IPassTaskHost). The pass's season, levels and record
// (kind 6) come with the pass itself, which restores the tasks here and saves SaveTasks().
class PassTaskMgr : public LumoFrameWork::IDispose, public Injection::IInjectable
{
public:
    static constexpr std::int32_t passesId = FixedRows::Passes;
    static constexpr int WeeklyTaskCount = 2;

    PassTaskMgr();
    ~PassTaskMgr() override;
    PassTaskMgr(const PassTaskMgr&) = delete;
    PassTaskMgr& operator=(const PassTaskMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;
    void SetHost(IPassTaskHost* host) { m_Host = host; }

    // The saved tasks, in list order, before GetTasks: rows that are gone are dropped, and of two
    // tasks with one id the first is kept (both logged).
    void Restore(const std::vector<NetPassInfo>& saved);
    // The tasks as the record keeps them, in list order.
    std::vector<NetPassInfo> SaveTasks() const;
    // The start-up check: weekly ids, the weekly and daily resets due, the finished tasks
    // brought up. Subscribes the one-second tick.
    void GetTasks();
    void OneSecondTick();

    const std::vector<std::shared_ptr<PassLocalTaskInfo>>& GetAllTasksInfos() const
    {
        return passTaskInfos.taskList;
    }
    // The number of task rows the screen makes.
    std::int32_t GetTaskCount() const;
    std::string GetTaskDescription(std::int32_t taskId) const;
    int GetListByTaskId(std::int32_t taskId) const { return passTaskInfos.IndexOf(taskId); }
    // Diagnostics: description, "x" + reward, id, finished, locked, progress ratio, target.
    std::vector<std::string> GetTaskInfo(std::int32_t taskId) const;

    void FinishTaskPos(std::int32_t taskId);
    // From the screen: collects a finished, uncollected task (a weekly one only with the paid
    // track) and moves it to the end.
    void CollectTaskPos(std::int32_t taskId);
    void CollectTaskInfo(PassLocalTaskInfo& task);
    // The paid track was bought: the weekly tasks unlock, finished ones light their dots.
    void UnlockWeeklyTasks();

    void InitDailyTaskInfos();
    void RefreshDailyTaskInfos();
    void InitWeeklyTaskInfos();
    void RefreshWeeklyTaskInfos();
    // min(pool size, count) distinct ids of the pool (repeats in the pool count once), drawn from
    // the game's random.
    static std::vector<std::int32_t> GetRandomNonRepeatingNumbers(const std::vector<std::int32_t>& pool,
                                                                  int count);
    void refreshWeekTask();
    // A task of the row's type and target, registered with the task-event hub; nullptr (logged)
    // without a usable row.
    std::shared_ptr<PassLocalTaskInfo> CreateTask(std::int32_t taskId);

    // 1 tomorrow's local midnight, 2 the next Sunday's, 3 now + 30 days, else 0.
    static std::int32_t GetNextResetTime(int type);
    static std::string RedPointKey(std::int32_t taskId);

    engine::Signal<PassTaskMgr, PassLocalTaskInfo*> OnChangeTaskEvent;
    engine::Signal<PassTaskMgr, std::int32_t> OnTaskFinishEvent;
    engine::Signal<PassTaskMgr> OnTaskChangeEvent;
    // For the pass, once it has rebuilt the task sets at a season's end.
    void NotifyTaskChange() { OnTaskChangeEvent.Invoke(); }
    engine::Signal<PassTaskMgr> OnTimeChangeEvent;

    PassTaskInfos passTaskInfos;
    std::vector<std::int32_t> vipTask;
    std::int32_t DailyTaskRemainResetTime = 0;
    std::int32_t WeekTaskRemainResetTime = 0;
    const PassesTable* Table = nullptr;

    // Injected with the pass, which checks the same services at its load; a set made on its own
    // may lack them, so they stay checked here. They outlive Dispose, as the pass's own do.
    UserMgr* userMgr = nullptr;
    TableManager* tableManager = nullptr;
    LumoFrameWork::Timer* timer = nullptr;

    void Dispose() override;

private:
    bool VipBought() const;
    bool IsVipTask(std::int32_t taskId) const;
    void Add(const std::shared_ptr<PassLocalTaskInfo>& task);
    // Takes the task out of the list and the map, off the task-event hub, and clears its dot.
    void Drop(std::int32_t taskId);
    void OnDailyTaskInfoChange(PassLocalTaskInfo* task);
    void SubscribeTick();
    // Pulls a stored reset time that lies beyond the next boundary (the clock was set back) to it.
    static void PullBack(std::int32_t& next, int type);
    // Whether a new date (week) has begun since the last reset, stamping it.
    bool TakeNewDay();
    bool TakeNewWeek();

    IPassTaskHost* m_Host = nullptr;
    engine::Connection m_Tick;
    engine::LifetimeGuard m_Lifetime;
};

/*
 * Keeps the battle pass tasks in a list, for order, and a map, for lookup by id, and takes them
 * from drawing through counting and finishing to collection. GetTasks expects the host, the
 * services and any restored tasks to be in place; it sets the table row and weekly ids that later
 * resets read, then starts the one-second tick. CreateTask hooks a task to the task-event hub, and
 * its changes come back through OnDailyTaskInfoChange, which moves a finished task to the front. A
 * weekly renewal empties the whole list, so a daily draw has to follow it.
 */
#include "liveops/passtask/PassTaskMgr.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/helpers/ToolsRandom.h"
#include "core/injection/Injector.h"
#include "core/timer/Timer.h"
#include "engine/core/CivilDays.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/StoredTime.h"
#include "liveops/passtask/IPassTaskHost.h"
#include "player/DayReset.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/MainTaskTypeTable.h"
#include "tables/rows/PassesTable.h"
#include "tables/rows/PassesTaskTable.h"

#include <algorithm>
#include <limits>

namespace
{

using engine::ToUnix32;

void SetDot(std::int32_t taskId, int count)
{
    LumoFrameWork::EventManager::RedPointChangeEvent.BroadCastEvent(PassTaskMgr::RedPointKey(taskId), count);
}

std::string BoolText(bool value)
{
    return value ? "True" : "False";
}

} // namespace

PassTaskMgr::PassTaskMgr() = default;

// Disposing again after an explicit Dispose finds an empty list and a null host, so no task is
// unregistered twice.
PassTaskMgr::~PassTaskMgr()
{
    Dispose();
}

void PassTaskMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(userMgr);
    injector.Member(tableManager);
    injector.Member(timer);
}

std::string PassTaskMgr::RedPointKey(std::int32_t taskId)
{
    return "Game.Pass.Task." + std::to_string(taskId);
}

// A type outside 1 to 3 gives 0, and PullBack would write that 0 over a positive stored time, so
// callers pass known types. Type 3 adds 30 * 86400 = 2592000 seconds.
std::int32_t PassTaskMgr::GetNextResetTime(int type)
{
    switch (type)
    {
    case 1:
        return ToUnix32(LumoFrameWork::Timer::GetTomorrowZeroUnix());
    case 2:
        return ToUnix32(LumoFrameWork::Timer::GetWeekDayUnix(7));
    case 3:
        return ToUnix32(LumoFrameWork::Timer::GetNowUnix() + 2592000);
    default:
        return 0;
    }
}

// Without a host the paid track counts as not bought, so weekly tasks made before SetHost start
// locked.
bool PassTaskMgr::VipBought() const
{
    return m_Host != nullptr && m_Host->IsVipBought();
}

// Looks the id up in the weekly ids GetTasks collected, not in the task's own vipState. Before
// GetTasks has run, no id matches.
bool PassTaskMgr::IsVipTask(std::int32_t taskId) const
{
    return std::find(vipTask.begin(), vipTask.end(), taskId) != vipTask.end();
}

// Counts from the table, not from the list, so the two differ when a draw came up short. A
// DailyTaskNum of 5 gives 5 + 2 = 7; with no row the result is 2.
std::int32_t PassTaskMgr::GetTaskCount() const
{
    return (Table != nullptr ? Table->DailyTaskNum : 0) + WeeklyTaskCount;
}

std::shared_ptr<PassLocalTaskInfo> PassTaskMgr::CreateTask(std::int32_t taskId)
{
    const PassesTaskTable* row =
        tableManager != nullptr ? tableManager->GetTableById<PassesTaskTable>(taskId) : nullptr;
    if (row == nullptr)
    {
        engine::Log::Failure("PassesTaskTable has no row " + std::to_string(taskId) + "; no task made");
        return nullptr;
    }
    // GetTaskInfo divides by the target, so a task with a target of 0 must not come into being.
    if (row->TargetNum <= 0)
    {
        engine::Log::Failure("PassesTaskTable row " + std::to_string(taskId) + " TargetNum " +
                             std::to_string(row->TargetNum) + " is not positive; no task made");
        return nullptr;
    }
    auto task = std::make_shared<PassLocalTaskInfo>(taskId, row->TargetNum);
    task->SetTaskType(row->TaskType);
    task->rewardNum = row->RewardNum;
    // The listener is attached before the hub registration, so the first count to arrive already
    // reaches OnDailyTaskInfoChange.
    task->OnChangeEvent.Add(m_Lifetime.Bind(this, &PassTaskMgr::OnDailyTaskInfoChange));
    if (userMgr != nullptr)
        userMgr->RegisterTaskEvent(static_cast<GameEnum::TaskType>(task->taskType), task->Handler());
    task->Description = GetTaskDescription(taskId);
    return task;
}

// The caller makes sure the id is not in the map yet: a second Add would replace the map entry but
// leave two entries in the list. The description is set last because GetTaskDescription finds the
// task through passTaskInfos.
void PassTaskMgr::Add(const std::shared_ptr<PassLocalTaskInfo>& task)
{
    passTaskInfos.taskMap[task->taskId] = task;
    passTaskInfos.taskList.push_back(task);
    task->Description = GetTaskDescription(task->taskId);
}

void PassTaskMgr::Drop(std::int32_t taskId)
{
    const auto found = passTaskInfos.taskMap.find(taskId);
    if (found == passTaskInfos.taskMap.end()) return;
    // This copy keeps the task alive while the map and the list let go of it, and it is the value
    // the list erase compares with.
    const std::shared_ptr<PassLocalTaskInfo> task = found->second;
    // A dropped task must not keep counting, nor leave its dot lit for ever.
    if (userMgr != nullptr)
        userMgr->UnRegisterTaskEvent(static_cast<GameEnum::TaskType>(task->taskType), task->Handler());
    task->DropListeners();
    passTaskInfos.taskMap.erase(found);
    auto& list = passTaskInfos.taskList;
    list.erase(std::remove(list.begin(), list.end(), task), list.end());
    SetDot(taskId, 0);
}

// Type, target and reward come from today's table row through CreateTask; the record supplies
// progress and flags.
void PassTaskMgr::Restore(const std::vector<NetPassInfo>& saved)
{
    for (const NetPassInfo& entry : saved)
    {
        if (passTaskInfos.taskMap.count(entry.taskId) != 0)
        {
            engine::Log::Failure("NetPassInfos holds task " + std::to_string(entry.taskId) +
                                 " twice; the first is kept");
            continue;
        }
        std::shared_ptr<PassLocalTaskInfo> task = CreateTask(entry.taskId);
        if (!task) continue;
        task->priority = entry.priority;
        // The target may have changed since the save. A saved count of 8 against a target of 5
        // becomes 5, which keeps the ratio in GetTaskInfo between 0 and 1.
        task->curTaskCount = std::clamp(entry.curTaskCount, 0, task->TotalCount);
        task->vipState = entry.vipState;
        task->isFinish = entry.isFinish;
        task->isCollect = entry.isCollect;
        task->isLock = entry.isLock;
        Add(task);
    }
}

// Leaves out the target, reward, type and description, since CreateTask and Add derive them again
// from the tables.
std::vector<NetPassInfo> PassTaskMgr::SaveTasks() const
{
    std::vector<NetPassInfo> saved;
    saved.reserve(passTaskInfos.taskList.size());
    for (const auto& task : passTaskInfos.taskList)
        saved.push_back(NetPassInfo{.taskId = task->taskId,
                                    .priority = task->priority,
                                    .curTaskCount = task->curTaskCount,
                                    .vipState = task->vipState,
                                    .isFinish = task->isFinish,
                                    .isLock = task->isLock,
                                    .isCollect = task->isCollect});
    return saved;
}

// An unknown task gives a fixed text and a missing type row an empty string, so callers need no
// null check. The current count fills the first placeholder and the target the second.
std::string PassTaskMgr::GetTaskDescription(std::int32_t taskId) const
{
    const PassLocalTaskInfo* task = passTaskInfos.GetNetTaskInfoByTaskID(taskId);
    if (task == nullptr) return "未找到该任务";
    const MainTaskTypeTable* type =
        tableManager != nullptr ? tableManager->GetTableById<MainTaskTypeTable>(task->taskType) : nullptr;
    if (type == nullptr) return {};
    return LocalizationExtensions::FillPlaceholders(
        LocalizationExtensions::GetLocalizedString(type->Description),
        {std::to_string(task->curTaskCount), std::to_string(task->TotalCount)});
}

std::vector<std::string> PassTaskMgr::GetTaskInfo(std::int32_t taskId) const
{
    const PassLocalTaskInfo* task = passTaskInfos.GetNetTaskInfoByTaskID(taskId);
    // Seven entries here too, so a reader can index the result without knowing whether the task
    // exists.
    if (task == nullptr) return {GetTaskDescription(taskId), "", std::to_string(taskId), "", "", "", ""};
    const float ratio = static_cast<float>(task->curTaskCount) / static_cast<float>(task->TotalCount);
    return {GetTaskDescription(taskId),      "x" + std::to_string(task->rewardNum),
            std::to_string(taskId),          BoolText(task->isFinish),
            BoolText(task->isLock),          std::to_string(ratio),
            std::to_string(task->TotalCount)};
}

// Runs when a task reports a change. The description is rebuilt before the events so that
// listeners read the new count. A weekly task finished without the paid track still reports its
// change, but it is neither moved nor announced as finished.
void PassTaskMgr::OnDailyTaskInfoChange(PassLocalTaskInfo* task)
{
    if (task == nullptr) return;
    task->Description = GetTaskDescription(task->taskId);
    OnChangeTaskEvent.Invoke(task);
    if (!task->isFinish) return;
    if (!task->IsWeekly() || VipBought())
    {
        FinishTaskPos(task->taskId);
        OnTaskFinishEvent.Invoke(task->taskId);
    }
    OnTaskChangeEvent.Invoke();
}

// Erases and reinserts in the list, which invalidates iterators, so a caller looping over taskList
// must loop over a copy, as GetTasks does.
void PassTaskMgr::FinishTaskPos(std::int32_t taskId)
{
    const int index = passTaskInfos.IndexOf(taskId);
    if (index < 0) return;
    auto& list = passTaskInfos.taskList;
    const std::shared_ptr<PassLocalTaskInfo> task = list[static_cast<std::size_t>(index)];
    list.erase(list.begin() + index);
    list.insert(list.begin(), task);
    passTaskInfos.taskMap[taskId] = task;
    SetDot(taskId, 1);
    OnTaskChangeEvent.Invoke();
}

// Checks the paid track here because CollectTaskInfo does not. The move to the end comes first, so
// listeners of the change event raised in CollectTaskInfo see the final order.
void PassTaskMgr::CollectTaskPos(std::int32_t taskId)
{
    const int index = passTaskInfos.IndexOf(taskId);
    if (index < 0) return;
    auto& list = passTaskInfos.taskList;
    const std::shared_ptr<PassLocalTaskInfo> task = list[static_cast<std::size_t>(index)];
    if (!task->isFinish || task->isCollect) return;
    if (task->IsWeekly() && !VipBought()) return;
    list.erase(list.begin() + index);
    list.push_back(task);
    passTaskInfos.taskMap[taskId] = task;
    CollectTaskInfo(*task);
}

void PassTaskMgr::CollectTaskInfo(PassLocalTaskInfo& task)
{
    // Only a finished task pays, and only once.
    if (task.isCollect || !task.isFinish) return;
    // Set before the experience is given, so a listener that calls back in during AddExp finds the
    // task collected and is not paid again.
    task.isCollect = true;
    task.isLock = true;
    if (m_Host != nullptr)
        m_Host->AddExp(task.rewardNum);
    else
        engine::Log::Failure("no battle pass; the experience of task " + std::to_string(task.taskId) +
                             " is lost");
    SetDot(task.taskId, 0);
    OnTaskChangeEvent.Invoke();
}

// Finds the weekly tasks through vipTask, so GetTasks must have run. A task finished before the
// purchase got no dot in OnDailyTaskInfoChange; it gets one here but keeps its place in the list.
void PassTaskMgr::UnlockWeeklyTasks()
{
    for (const auto& task : passTaskInfos.taskList)
    {
        if (!IsVipTask(task->taskId)) continue;
        task->isLock = false;
        if (task->isFinish && !task->isCollect) SetDot(task->taskId, 1);
    }
    OnTaskChangeEvent.Invoke();
}

// Draws without putting back: a picked id leaves the remaining set, so it cannot come up twice. A
// pool of {4, 4, 9} with a count of 3 shrinks to {4, 9}, logs the shortage and returns both in
// random order. A count of 0 or less returns nothing.
std::vector<std::int32_t> PassTaskMgr::GetRandomNonRepeatingNumbers(const std::vector<std::int32_t>& pool,
                                                                    int count)
{
    std::vector<std::int32_t> left;
    for (const std::int32_t id : pool)
        if (std::find(left.begin(), left.end(), id) == left.end()) left.push_back(id);
    if (static_cast<int>(left.size()) < count)
        engine::Log::Failure("the pool holds " + std::to_string(left.size()) + " distinct ids for " +
                             std::to_string(count) + " tasks; all of them are drawn");
    std::vector<std::int32_t> drawn;
    while (static_cast<int>(drawn.size()) < count && !left.empty())
    {
        const std::int32_t at = Tools::RandomInt(0, static_cast<std::int32_t>(left.size()), false);
        // The clamp keeps the iterator valid even if the random call returned the size itself.
        const auto pick =
            left.begin() + std::clamp<std::int32_t>(at, 0, static_cast<std::int32_t>(left.size()) - 1);
        drawn.push_back(*pick);
        left.erase(pick);
    }
    return drawn;
}

// Adds to the list without clearing it; RefreshDailyTaskInfos drops the old set first. A drawn id
// that is skipped is not replaced, so the set may be smaller than DailyTaskNum.
void PassTaskMgr::InitDailyTaskInfos()
{
    if (Table == nullptr) return;
    for (const std::int32_t id : GetRandomNonRepeatingNumbers(Table->DailyTaskId, Table->DailyTaskNum))
    {
        if (passTaskInfos.taskMap.count(id) != 0)
        {
            engine::Log::Failure("PassesTable row " + std::to_string(passesId) + " DailyTaskId " +
                                 std::to_string(id) + " is a task already in the list; skipped");
            continue;
        }
        std::shared_ptr<PassLocalTaskInfo> task = CreateTask(id);
        if (!task) continue;
        task->vipState = PassLocalTaskInfo::DailyVipState;
        Add(task);
    }
}

void PassTaskMgr::RefreshDailyTaskInfos()
{
    // The ids are gathered first because Drop erases from the list being walked. Whatever is not
    // in vipTask goes, which includes a restored weekly task whose id is no longer one of the
    // weekly ids.
    std::vector<std::int32_t> dropped;
    const auto& list = passTaskInfos.taskList;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (!IsVipTask((*it)->taskId)) dropped.push_back((*it)->taskId);
    for (const std::int32_t id : dropped)
        Drop(id);
    InitDailyTaskInfos();
}

// Drops the daily tasks as well, so the caller must have them drawn again. Going through Drop,
// rather than clearing the list, takes each task off the hub and puts out its dot.
void PassTaskMgr::InitWeeklyTaskInfos()
{
    while (!passTaskInfos.taskList.empty())
        Drop(passTaskInfos.taskList.back()->taskId);
    passTaskInfos.taskMap.clear();
    refreshWeekTask();
}

void PassTaskMgr::RefreshWeeklyTaskInfos()
{
    InitWeeklyTaskInfos();
}

void PassTaskMgr::refreshWeekTask()
{
    for (const std::int32_t id : vipTask)
    {
        if (passTaskInfos.taskMap.count(id) != 0) continue;
        std::shared_ptr<PassLocalTaskInfo> task = CreateTask(id);
        if (!task) continue;
        task->vipState = PassLocalTaskInfo::WeeklyVipState;
        // The lock is fixed from the paid track's state at this moment; a later purchase opens it
        // through UnlockWeeklyTasks.
        task->isLock = !VipBought();
        Add(task);
    }
}

void PassTaskMgr::SubscribeTick()
{
    if (timer == nullptr)
    {
        engine::Log::Failure("no timer; the pass tasks never reset while running");
        return;
    }
    // Assigning replaces the old subscription, so the tick is never there twice.
    m_Tick =
        timer->OneSecondTickIgnorePauseListener.Connect(m_Lifetime.Bind(this, &PassTaskMgr::OneSecondTick));
}

// If the clock stood ten days ahead when the daily time was stored, that time now lies about ten
// days off; it comes back to the coming midnight instead of blocking resets until then.
void PassTaskMgr::PullBack(std::int32_t& next, int type)
{
    const std::int32_t boundary = GetNextResetTime(type);
    if (next > boundary) next = boundary;
}

bool PassTaskMgr::TakeNewDay()
{
    return DayReset::TakeNewDay(passTaskInfos.lastDayResetDate, true);
}

bool PassTaskMgr::TakeNewWeek()
{
    // The Sunday that began this week, as a local date.
    const std::int32_t week = engine::CivilDays::DateNumber(
        engine::Clock::ToLocal(engine::Clock::LocalMidnight(LumoFrameWork::Timer::GetWeekDayUnix(7), -7)));
    // An equal or earlier week leaves the stamp alone, so crossing the same Sunday again after a
    // clock change renews nothing.
    if (week <= passTaskInfos.lastWeekResetDate) return false;
    passTaskInfos.lastWeekResetDate = week;
    return true;
}

// The week is settled before the day, because a weekly renewal removes the daily tasks and the
// daily part then has to notice that they are gone.
void PassTaskMgr::GetTasks()
{
    Table = tableManager != nullptr ? tableManager->GetTableById<PassesTable>(passesId) : nullptr;
    if (Table == nullptr)
        engine::Log::Failure("PassesTable has no row " + std::to_string(passesId) +
                             "; no daily pass task is drawn");
    vipTask.clear();
    const TableRows<PassesTaskTable> rows =
        tableManager != nullptr ? tableManager->GetTables<PassesTaskTable>() : TableRows<PassesTaskTable>();
    // Walks the rows from the end and takes the last two of type 2. If those rows hold ids 11, 12
    // and 13 in that order, vipTask becomes {13, 12}.
    if (rows)
        for (auto it = rows->rbegin();
             it != rows->rend() && static_cast<int>(vipTask.size()) < WeeklyTaskCount; ++it)
            if ((*it)->PassTaskType == 2) vipTask.push_back((*it)->Id);

    const std::int32_t now = ToUnix32(LumoFrameWork::Timer::GetNowUnix());
    PassTaskInfos& infos = passTaskInfos;
    // Zero means no reset time was stored yet. TakeNewWeek is called just to stamp the current
    // week, so its result is not used.
    if (infos.nextWeekUnix == 0)
    {
        infos.nextWeekUnix = GetNextResetTime(2);
        TakeNewWeek();
        InitWeeklyTaskInfos();
    }
    else
    {
        PullBack(infos.nextWeekUnix, 2);
        if (infos.nextWeekUnix <= now)
        {
            // The next time is stored even when the week is not new; otherwise the passed boundary
            // would stay due.
            infos.nextWeekUnix = GetNextResetTime(2);
            if (TakeNewWeek()) RefreshWeeklyTaskInfos();
        }
    }
    if (infos.nextDayUnix == 0)
    {
        infos.nextDayUnix = GetNextResetTime(1);
        DayReset::TakeNewDay(infos.lastDayResetDate, false);
        InitDailyTaskInfos();
    }
    else
    {
        PullBack(infos.nextDayUnix, 1);
        // A weekly reset emptied the list: the daily tasks are drawn again whatever the date.
        const bool noDaily = std::none_of(infos.taskList.begin(), infos.taskList.end(),
                                          [](const auto& task) { return !task->IsWeekly(); });
        if (infos.nextDayUnix <= now)
        {
            infos.nextDayUnix = GetNextResetTime(1);
            // TakeNewDay stands first so that the date is stamped even when noDaily alone would
            // force the draw.
            if (TakeNewDay() || noDaily) RefreshDailyTaskInfos();
        }
        else if (noDaily)
            RefreshDailyTaskInfos();
    }
    SubscribeTick();
    // A copy, because FinishTaskPos reorders the real list. Each finished task goes to the front
    // in turn: A, B, C with A and C finished ends as C, A, B.
    const auto list = infos.taskList;
    for (const auto& task : list)
    {
        if (!task->isFinish || task->isCollect) continue;
        if (task->IsWeekly() && !VipBought()) continue;
        FinishTaskPos(task->taskId);
        OnTaskFinishEvent.Invoke(task->taskId);
    }
    OnTaskChangeEvent.Invoke();
}

// Expects GetTasks to have set both reset times. After a weekly renewal the daily branch is
// entered in any case, so its single change event covers both new sets.
void PassTaskMgr::OneSecondTick()
{
    const std::int32_t now = ToUnix32(LumoFrameWork::Timer::GetNowUnix());
    PassTaskInfos& infos = passTaskInfos;
    PullBack(infos.nextWeekUnix, 2);
    WeekTaskRemainResetTime = infos.nextWeekUnix - now;
    bool weekReset = false;
    if (WeekTaskRemainResetTime <= 0)
    {
        infos.nextWeekUnix = GetNextResetTime(2);
        if (TakeNewWeek())
        {
            RefreshWeeklyTaskInfos();
            weekReset = true;
        }
    }
    PullBack(infos.nextDayUnix, 1);
    DailyTaskRemainResetTime = infos.nextDayUnix - now;
    if (DailyTaskRemainResetTime <= 0 || weekReset)
    {
        if (DailyTaskRemainResetTime <= 0) infos.nextDayUnix = GetNextResetTime(1);
        // After a weekly reset the list holds no daily task: a set is drawn whatever the date.
        if (TakeNewDay() || weekReset)
        {
            RefreshDailyTaskInfos();
            OnTaskChangeEvent.Invoke();
        }
    }
    OnTimeChangeEvent.Invoke();
}

// Tasks are unregistered through userMgr before the list is emptied, since the hub needs each
// task's type and handler to find its entry.
void PassTaskMgr::Dispose()
{
    m_Lifetime.Expire();
    m_Tick.Disconnect();
    // Off the task-event hub; the dots stay as saved (the run ends, the tasks do not).
    for (const auto& task : passTaskInfos.taskList)
        if (userMgr != nullptr)
            userMgr->UnRegisterTaskEvent(static_cast<GameEnum::TaskType>(task->taskType), task->Handler());
    passTaskInfos.taskList.clear();
    passTaskInfos.taskMap.clear();
    m_Host = nullptr;
}

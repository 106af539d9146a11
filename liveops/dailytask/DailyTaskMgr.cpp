/*
 * Builds the day's task list from the saved record or the task table, and reacts to each change of
 * a task until its reward is credited and saved. InitNetData loads the record, waits for the
 * unlock manager and goes through Start and InitUnlock to InitTaskInfos, which restores the saved
 * lines or makes new ones. The tasks hold raw pointers into the record's line vector, so
 * ReleaseTasks has to run before that vector is cleared or trimmed. A task's own change event
 * comes back to OnDailyTaskInfoChange, which reorders the list, sets the dot and then tells the
 * screens.
 */
#include "liveops/dailytask/DailyTaskMgr.h"

#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/save/SavePass.h"
#include "core/timer/Timer.h"
#include "engine/core/CivilDays.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "player/DayReset.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/DailyTaskTable.h"
#include "tables/rows/MainTaskTypeTable.h"

#include <algorithm>

DailyTaskMgr::DailyTaskMgr() = default;

// The tasks' channel handlers are guarded by the tasks' own lifetimes.
DailyTaskMgr::~DailyTaskMgr() = default;

void DailyTaskMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(saveMgr);
    injector.Member(tableManager);
    injector.Member(unLockMgr);
    injector.Member(_userMgr);
}

void DailyTaskMgr::InitNetData(engine::Action<> callBack)
{
    // Without them no task is built; the loading sequence goes on.
    if (!Injection::HasRequiredServices("DailyTaskMgr",
                                        {{"SaveMgr", saveMgr},
                                         {"TableManager", tableManager},
                                         {"UnLockMgr", unLockMgr},
                                         {"UserMgr", _userMgr}},
                                        callBack))
        return;
    LoadNetRecord<NetDailyTask>(saveMgr, GameEnum::NetType::DailyTaskMgr,
                                [this, callBack](NetDailyTask& record)
                                {
                                    m_Record = std::move(record);
                                    WhenInited(unLockMgr, [this, callBack] { Start(callBack); });
                                });
}

void DailyTaskMgr::Start(const engine::Action<>& callBack)
{
    // A second run would build the list again and connect the day change twice, so ResetNewDay
    // would be called two times per change.
    if (m_Started) return;
    m_Started = true;
    InitUnlock();
    FinishInit(callBack);
    m_Connections.push_back(LumoFrameWork::EventManager::OnLinePassDayEvent.Connect(
        m_Lifetime.Bind(this, &DailyTaskMgr::ResetNewDay)));
}

void DailyTaskMgr::InitUnlock()
{
    // The saved flag is overwritten by what the unlock manager reports now. While still locked, no
    // list is built here; the bound OnUnLockInfoChange builds it later.
    m_Record->UnLock = m_UnLockGate.Watch(unLockMgr, unLockId, "the daily tasks",
                                          m_Lifetime.Bind(this, &DailyTaskMgr::OnUnLockInfoChange));
    if (m_Record->UnLock) InitTaskInfos();
}

void DailyTaskMgr::OnUnLockInfoChange()
{
    if (!m_Record) return;
    m_Record->UnLock = true;
    InitTaskInfos();
    OnChangeEvent.Invoke();
}

void DailyTaskMgr::InitTaskInfos()
{
    NetDailyTask& record = *m_Record;
    if (record.NetDailyTaskItems.empty())
    {
        InitAllTask();
    }
    else
    {
        // A record from before the reset date was kept: its last save's local date decides.
        const std::int32_t today = DayReset::Today();
        // Both sides are local day numbers, so a save from shortly before midnight counts as
        // earlier even when a few minutes have passed.
        const bool savedBeforeToday =
            engine::CivilDays::DateNumber(engine::Clock::ToLocal(record.LastLogoutTime)) < today;
        if (DayReset::TakeNewDay(record.LastResetDate, savedBeforeToday))
        {
            InitAllTask();
            for (DailyTaskInfo* task : m_AllDailyTaskInfos)
                SetRedPoint(*task, 0);
        }
        else
        {
            // NewDailyTaskInfos appends, so tasks of an earlier build would otherwise stay beside
            // the new ones.
            ReleaseTasks();
            NewDailyTaskInfos();
            // A restored finished task lights its dot again.
            for (DailyTaskInfo* task : m_AllDailyTaskInfos)
                if (task->TaskState() == 1) SetRedPoint(*task, 1);
        }
    }
    InitOrder();
}

void DailyTaskMgr::InitAllTask()
{
    // Must come before the clear below: releasing reads each task's state through its pointer into
    // these lines.
    ReleaseTasks();
    NetDailyTask& record = *m_Record;
    record.NetDailyTaskItems.clear();
    record.LastResetDate = DayReset::Today();
    const TableRows<DailyTaskTable> rows = tableManager->GetTables<DailyTaskTable>();
    if (!rows)
    {
        // The date is stamped already, but the empty list makes the next InitTaskInfos try the
        // table again.
        engine::Log::Failure("DailyTaskTable could not be read; no daily task today");
        return;
    }
    // Every line is in place before the tasks point at them.
    for (const DailyTaskTable* row : *rows)
        if (row != nullptr) record.NetDailyTaskItems.emplace_back(row->Id);
    NewDailyTaskInfos();
}

// Expects the old tasks to be released. Each task works on the address of its saved line, so a
// save can write the record as it is, with nothing to copy back from the tasks.
void DailyTaskMgr::NewDailyTaskInfos()
{
    std::vector<NetDailyTaskInfo>& lines = m_Record->NetDailyTaskItems;
    // Lines without a row are dropped first, so the tasks' pointers stay valid.
    std::erase_if(lines,
                  [this](const NetDailyTaskInfo& line)
                  {
                      const DailyTaskTable* row = tableManager->GetTableById<DailyTaskTable>(line.Id);
                      if (row != nullptr) return false;
                      engine::Log::Failure("NetDailyTask line " + std::to_string(line.Id) +
                                           " has no DailyTaskTable row; dropped");
                      return true;
                  });
    for (NetDailyTaskInfo& line : lines)
    {
        // Needs no null check: the erase above removed the lines whose row lookup fails. A missing
        // type row, in contrast, is logged and the task is still built.
        const DailyTaskTable* row = tableManager->GetTableById<DailyTaskTable>(line.Id);
        const MainTaskTypeTable* typeRow = tableManager->GetTableById<MainTaskTypeTable>(row->TaskType);
        if (typeRow == nullptr)
            engine::Log::Failure("DailyTaskTable row " + std::to_string(row->Id) + " member TaskType " +
                                 std::to_string(row->TaskType) + " has no MainTaskTypeTable row");
        // A saved count beyond the target (the table was changed) is held at the target.
        if (line.CurCount > row->RequiredQuantity) line.CurCount = row->RequiredQuantity;
        auto task = std::make_unique<DailyTaskInfo>(row, typeRow, &line);
        task->OnChangeEvent.Add(m_Lifetime.Bind(this, &DailyTaskMgr::OnDailyTaskInfoChange));
        // A finished task does not listen any more (its Update would ignore the events anyway).
        if (task->TaskState() == 0) _userMgr->RegisterTaskEvent(task->TaskType, task->UpdateHandler());
        // m_Infos owns the tasks in line order; this list is a reordered view of the same objects.
        // The raw pointer stays valid when the unique_ptr is moved, since the task itself stays
        // where it is.
        m_AllDailyTaskInfos.push_back(task.get());
        m_Infos.push_back(std::move(task));
    }
}

void DailyTaskMgr::InitOrder()
{
    // Stable, so tasks of equal rank keep their order: states 0, 2, 1, 0 rank as 1, 2, 0, 1 and
    // come out as third, first, fourth, second.
    std::stable_sort(m_AllDailyTaskInfos.begin(), m_AllDailyTaskInfos.end(),
                     [](const DailyTaskInfo* a, const DailyTaskInfo* b)
                     {
                         // 1 first, then 0, then 2.
                         const auto rank = [](std::int32_t state) {
                             return state == 1 ? 0 : state == 0 ? 1 : 2;
                         };
                         return rank(a->TaskState()) < rank(b->TaskState());
                     });
}

// Tasks in state 0 are the ones still registered; a finished one left its channel in
// OnDailyTaskInfoChange or did not join it when restored. With no tasks the loop is skipped and
// _userMgr is not touched, so Dispose also works when the services were missing.
void DailyTaskMgr::ReleaseTasks()
{
    for (const auto& task : m_Infos)
        if (task->TaskState() == 0) _userMgr->UnRegisterTaskEvent(task->TaskType, task->UpdateHandler());
    m_AllDailyTaskInfos.clear();
    m_Infos.clear();
}

// A plain progress step, still in state 0, passes both branches and just notifies the screens.
void DailyTaskMgr::OnDailyTaskInfoChange(DailyTaskInfo* task)
{
    if (task == nullptr) return;
    const auto it = std::find(m_AllDailyTaskInfos.begin(), m_AllDailyTaskInfos.end(), task);
    if (task->TaskState() == 2)
    {
        // Moves the taken task to the end: [A, B, C] with A taken becomes [B, C, A].
        if (it != m_AllDailyTaskInfos.end()) std::rotate(it, it + 1, m_AllDailyTaskInfos.end());
        // Earned is credited at once and saved with it, in one pass.
        const LumoFrameWork::SavePass pass(saveMgr);
        // The pass object lives to the end of this block, so the credit and both saves fall inside
        // it, and it ends before the screens are told.
        if (task->Table != nullptr) _userMgr->AddReward(task->Table->RewardId, task->Table->RewardNum, true);
        SetRedPoint(*task, 0);
        SaveNetData();
        _userMgr->SaveNetData();
    }
    else if (task->TaskState() == 1)
    {
        _userMgr->UnRegisterTaskEvent(task->TaskType, task->UpdateHandler());
        // Moves the finished task to the front: [A, B, C] with C finished becomes [C, A, B]. This
        // is done before the dispatch, because a daily task counting that event type could finish
        // in turn, re-enter this handler and shift what the iterator points at.
        if (it != m_AllDailyTaskInfos.end()) std::rotate(m_AllDailyTaskInfos.begin(), it, it + 1);
        _userMgr->DispatchTaskEvent(GameEnum::TaskType::FinishDailyTaskCount1025, 1);
        SetRedPoint(*task, 1);
    }
    // Raised after the dot is set, since the panel's refresh reads the dot for each cell.
    OnChangeEvent.Invoke();
}

void DailyTaskMgr::ResetNewDay()
{
    // Locked: there is no list to renew; the unlock builds it.
    if (!m_Record || !m_Record->UnLock) return;
    // Once per new local date, whatever the clock did.
    if (!DayReset::TakeNewDay(m_Record->LastResetDate, true)) return;
    // InitAllTask destroys these tasks, so their ids are needed before it runs.
    for (DailyTaskInfo* task : m_AllDailyTaskInfos)
        SetRedPoint(*task, 0);
    InitAllTask();
    OnChangeEvent.Invoke();
}

DailyTaskInfo* DailyTaskMgr::GetDailyTaskInfo(std::int32_t id) const
{
    for (DailyTaskInfo* task : m_AllDailyTaskInfos)
        if (task->Id() == id) return task;
    return nullptr;
}

// Take raises the task's change event, so OnDailyTaskInfoChange has credited the reward and
// reordered the list when this returns true.
bool DailyTaskMgr::TakeDailyTaskReward(std::int32_t taskId)
{
    DailyTaskInfo* task = GetDailyTaskInfo(taskId);
    return task != nullptr && task->Take();
}

// Keys count from zero: id 101 gives Item0 and id 105 gives Item4.
std::string DailyTaskMgr::RedPointKey(std::int32_t taskId)
{
    return "Game.DailTask.Item" + std::to_string(taskId - firstTaskId);
}

void DailyTaskMgr::SetRedPoint(const DailyTaskInfo& task, int count) const
{
    LumoFrameWork::EventManager::RedPointChangeEvent.BroadCastEvent(RedPointKey(task.Id()), count);
}

void DailyTaskMgr::SaveNetData()
{
    // Before the load has finished there is no record to write. The stamp below is the time
    // InitTaskInfos turns into savedBeforeToday at a later start.
    if (!m_Record) return;
    m_Record->LastLogoutTime = static_cast<std::int32_t>(LumoFrameWork::Timer::GetNowUnix());
    SaveNetRecord(saveMgr, GameEnum::NetType::DailyTaskMgr, *m_Record);
}

// The event sources are cut first, so that neither a day change nor an unlock rebuilds the list
// after it was dropped. ReleaseTasks still needs _userMgr for the open tasks.
void DailyTaskMgr::Dispose()
{
    m_Connections.clear();
    m_UnLockGate.Dispose();
    ReleaseTasks();
    OnChangeEvent.Clear();
    m_Lifetime.Expire();
}

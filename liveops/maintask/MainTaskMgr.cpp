/*
 * Runs the chain of main tasks with one current task at a time. InitNetData loads the record and
 * Build makes a task for each line, taking the lines from MainTaskTable when the record has none.
 * Each task points into the record, so progress lands directly in what SaveNetData stores. Open
 * tasks hear events from the user manager and report to OnMainTaskInfoChange, which unhooks them
 * once finished. TakeReward pays the current task, and NextMainTaskInfo moves on, wrapping from
 * the last to the first.
 */
#include "liveops/maintask/MainTaskMgr.h"

#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/save/SavePass.h"
#include "engine/core/Log.h"
#include "platform/BuyPointMgr.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/MainTaskTable.h"
#include "tables/rows/MainTaskTypeTable.h"

#include <algorithm>
#include <string>

MainTaskMgr::MainTaskMgr() = default;

// The tasks' channel handlers are guarded by the tasks' own lifetimes.
MainTaskMgr::~MainTaskMgr() = default;

void MainTaskMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(saveMgr);
    injector.Member(tableManager);
    injector.Member(_userMgr);
    injector.Member(unLockMgr);
    // Made after this manager at load, then handed over (GameLoadState.HandOverBuyPoints).
    if (injector.GetContext().Contains(typeid(BuyPointMgr))) injector.Member(buyPointMgr);
}

void MainTaskMgr::InitNetData(engine::Action<> callBack)
{
    // Without them the chain is not built; the loading sequence goes on.
    if (!Injection::HasRequiredServices(
            "MainTaskMgr", {{"SaveMgr", saveMgr}, {"TableManager", tableManager}, {"UserMgr", _userMgr}},
            callBack))
        return;
    LoadNetRecord<NetMainTask>(saveMgr, GameEnum::NetType::MainTaskMgr,
                               [this, callBack](NetMainTask& record)
                               {
                                   // Moved into the member before Build, because the tasks keep
                                   // pointers to lines inside this record.
                                   m_Record = std::move(record);
                                   Build();
                                   // Runs after Build, so the tasks already exist when the unlock
                                   // manager is given this object.
                                   if (unLockMgr != nullptr) unLockMgr->Patch(*this);
                                   FinishInit(callBack);
                               });
}

void MainTaskMgr::Build()
{
    NetMainTask& record = *m_Record;
    // From the loop that makes the tasks onwards, this vector must not grow, shrink or be
    // reordered: that would leave the tasks' line pointers dangling.
    std::vector<NetMainTaskInfo>& lines = record.NetDailyTaskItems;
    const bool fresh = lines.empty();
    if (fresh)
    {
        const TableRows<MainTaskTable> rows = tableManager->GetTables<MainTaskTable>();
        if (!rows)
            engine::Log::Failure("MainTaskTable could not be read; the main-task chain is empty");
        else
            for (const MainTaskTable* row : *rows)
                if (row != nullptr) lines.emplace_back(row->Id);
    }
    // Lines without a row are dropped before the tasks point at the lines.
    std::erase_if(lines,
                  [this](const NetMainTaskInfo& line)
                  {
                      if (tableManager->GetTableById<MainTaskTable>(line.Id) != nullptr) return false;
                      engine::Log::Failure("NetMainTask line " + std::to_string(line.Id) +
                                           " has no MainTaskTable row; dropped");
                      return true;
                  });
    for (NetMainTaskInfo& line : lines)
        NewMainTaskInfo(line);
    if (allMainTaskInfos.empty()) return;
    // A fresh record has no saved current task, so the chain starts at its first one. Otherwise
    // the saved Id is looked up, which gives null if its line was dropped.
    MainTaskInfo* current = fresh ? allMainTaskInfos.front().get() : GetInfo(record.CurMainTaskInfo.Id);
    if (current == nullptr)
    {
        engine::Log::Failure("NetMainTask current task " + std::to_string(record.CurMainTaskInfo.Id) +
                             " is not in the chain; the first task not taken is current");
        const auto open = std::find_if(allMainTaskInfos.begin(), allMainTaskInfos.end(),
                                       [](const auto& task) { return !task->Taked(); });
        // If every task has been taken, the first one becomes current, just as when the chain
        // wraps.
        current = open != allMainTaskInfos.end() ? open->get() : allMainTaskInfos.front().get();
    }
    SetCurMainTaskInfo(current);
    // OnMainTaskInfoChange lights the dot only at the moment a task finishes, so a task loaded as
    // finished needs it lit here.
    if (current->TaskState() == 1) SetRedPoint(1);
}

// Expects a line whose MainTaskTable row exists, as row is used without a check; Build has dropped
// the others. A missing type row is only logged, and the task is still made.
void MainTaskMgr::NewMainTaskInfo(NetMainTaskInfo& line)
{
    const MainTaskTable* row = tableManager->GetTableById<MainTaskTable>(line.Id);
    const MainTaskTypeTable* typeRow = tableManager->GetTableById<MainTaskTypeTable>(row->TaskType);
    if (typeRow == nullptr)
        engine::Log::Failure("MainTaskTable row " + std::to_string(row->Id) + " member TaskType " +
                             std::to_string(row->TaskType) + " has no MainTaskTypeTable row");
    auto task = std::make_unique<MainTaskInfo>(tableManager, row, typeRow, &line);
    // Only open tasks listen, including those further down the chain: tasks without TaskReset
    // gather progress before they become current.
    if (task->TaskState() == 0)
    {
        task->OnChangeEvent.Add(m_Lifetime.Bind(this, &MainTaskMgr::OnMainTaskInfoChange));
        _userMgr->RegisterTaskEvent(task->TaskType, task->UpdateHandler());
    }
    allMainTaskInfos.push_back(std::move(task));
}

void MainTaskMgr::SetCurMainTaskInfo(MainTaskInfo* task)
{
    // Cleared on the old task before the switch, so that at most one task has Executing set and
    // counts as current.
    if (curMainTaskInfo != nullptr) curMainTaskInfo->Executing = false;
    curMainTaskInfo = task;
    if (task != nullptr)
    {
        // A copy of the line: only its Id is read back.
        if (const NetMainTaskInfo* line = GetNetInfo(task->Id())) m_Record->CurMainTaskInfo = *line;
        task->Executing = true;
    }
    OnChangeEvent.Invoke();
}

void MainTaskMgr::OnMainTaskInfoChange(MainTaskInfo* task)
{
    if (task != nullptr && task->TaskState() > 0)
    {
        // A finished task keeps its state: it hears no more events.
        _userMgr->UnRegisterTaskEvent(task->TaskType, task->UpdateHandler());
        if (task == curMainTaskInfo && task->TaskState() == 1) SetRedPoint(1);
    }
    OnChangeEvent.Invoke();
}

void MainTaskMgr::TakeReward()
{
    MainTaskInfo* task = curMainTaskInfo;
    // Only the step from finished to taken grants: a second call, or the taken first task the
    // chain comes back to after its last row, grants nothing.
    if (task == nullptr || !task->Take()) return;
    task->OnChangeEvent.Remove(m_Lifetime.Bind(this, &MainTaskMgr::OnMainTaskInfoChange));
    if (const MainTaskTable* row = task->Table)
    {
        _userMgr->AddReward(row->RewardId, row->RewardNum, true);
        TrackReward(row->RewardId, row->RewardNum);
    }
    // Sent while the taken task is still current. A following TaskReset task is not executing yet,
    // so this event does not count towards its target.
    _userMgr->DispatchTaskEvent(GameEnum::TaskType::FinishMainTaskCount1026, task->Id());
    // Cleared before moving on, because NextMainTaskInfo may light the dot again for a task that
    // is already finished.
    SetRedPoint(0);
    NextMainTaskInfo();
    // Earned is saved at once, with the task, in one pass.
    const LumoFrameWork::SavePass pass(saveMgr);
    // Comes after the move to the next task, so the record names the new current task and a
    // restart does not return to the one just paid.
    SaveNetData();
    _userMgr->SaveNetData();
}

void MainTaskMgr::NextMainTaskInfo()
{
    const auto it = std::find_if(allMainTaskInfos.begin(), allMainTaskInfos.end(),
                                 [this](const auto& task) { return task.get() == curMainTaskInfo; });
    // Also covers an empty chain, which would make the modulo below divide by zero.
    if (it == allMainTaskInfos.end()) return;
    // Wraps at the end: with 3 tasks, index 2 gives 3 % 3 = 0.
    const std::size_t next =
        static_cast<std::size_t>(it - allMainTaskInfos.begin() + 1) % allMainTaskInfos.size();
    MainTaskInfo* task = allMainTaskInfos[next].get();
    SetCurMainTaskInfo(task);
    // Only a task that can still be taken lights the dot; a taken one would keep it lit for ever.
    if (task->TaskState() == 1) SetRedPoint(1);
}

void MainTaskMgr::TrackReward(std::int32_t rewardId, std::int32_t rewardNum)
{
    // Tracking is optional and limited to the reward types listed below; the reward has been
    // granted by this point either way.
    if (buyPointMgr == nullptr) return;
    using R = GameEnum::RewardType;
    const auto type = static_cast<R>(_userMgr->GetRewardType(rewardId));
    if (type == R::Gems || type == R::CoinChapterKey || type == R::GemsChapterKey ||
        type == R::SweepVillageKey || type == R::ZhuRuKingKey)
        buyPointMgr->AssetGet("主线任务", rewardId, rewardNum);
}

bool MainTaskMgr::IsTaskFinished(std::int32_t id) const
{
    const MainTaskInfo* task = GetInfo(id);
    // True only once the reward is taken (state 2). A task that is finished but unclaimed gives
    // false here, while MainTaskInfo::Finish gives true.
    return task != nullptr && task->TaskState() == 2;
}

MainTaskInfo* MainTaskMgr::GetInfo(std::int32_t id) const
{
    for (const auto& task : allMainTaskInfos)
        if (task->Id() == id) return task.get();
    return nullptr;
}

NetMainTaskInfo* MainTaskMgr::GetNetInfo(std::int32_t id)
{
    if (!m_Record) return nullptr;
    for (NetMainTaskInfo& line : m_Record->NetDailyTaskItems)
        if (line.Id == id) return &line;
    return nullptr;
}

void MainTaskMgr::SetRedPoint(int count) const
{
    LumoFrameWork::EventManager::RedPointChangeEvent.BroadCastEvent(RedPointKey, count);
}

void MainTaskMgr::SaveNetData()
{
    // Does nothing before the record has loaded or after Dispose, so an empty record is not
    // written over a saved one.
    if (!m_Record) return;
    // The copy of the current line follows its progress.
    if (curMainTaskInfo != nullptr)
        if (const NetMainTaskInfo* line = GetNetInfo(curMainTaskInfo->Id()))
            m_Record->CurMainTaskInfo = *line;
    SaveNetRecord(saveMgr, GameEnum::NetType::MainTaskMgr, *m_Record);
}

void MainTaskMgr::Dispose()
{
    // Only open tasks are still registered; the others were unhooked on finishing or never hooked
    // at load. If InitNetData stopped early the list is empty and _userMgr is not touched.
    for (const auto& task : allMainTaskInfos)
        if (task->TaskState() == 0) _userMgr->UnRegisterTaskEvent(task->TaskType, task->UpdateHandler());
    m_Lifetime.Expire();
    curMainTaskInfo = nullptr;
    // Tasks go before the record, since they hold pointers to its lines.
    allMainTaskInfos.clear();
    m_Record.reset();
}

std::optional<ISoftGuideMainTaskSource::MainTask> MainTaskMgr::SoftGuideMainTask() const
{
    if (curMainTaskInfo == nullptr) return std::nullopt;
    // The flag is true for a finished task whether or not its reward has been taken.
    return MainTask{curMainTaskInfo->Id(), curMainTaskInfo->Finish()};
}

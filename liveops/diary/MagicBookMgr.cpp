/*
 * Runs the timed diary event on a saved record. InitNetData loads the record, waits for unLockMgr
 * when there is one, and Init then builds tasks and milestones that point into the record's lists,
 * so those lists must not grow or be replaced while the objects exist. A task event changes a
 * task, whose signal leads OnDiaryTaskInfoChange to reorder the display list, set the red dot and
 * credit a taken reward. A one-second tick opens the day pages and closes the event at its end.
 */
#include "liveops/diary/MagicBookMgr.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/helpers/ToolsRandom.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/save/SavePass.h"
#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "engine/core/StoredTime.h"
#include "liveops/lottery/LotteryMgr.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "screens/rewards/CommonRewardPanel.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/DiaryLvRewardTable.h"
#include "tables/rows/DiaryTable.h"
#include "tables/rows/MainTaskTypeTable.h"
#include "tables/rows/RewardTable.h"
#include "tables/rules/GameHelperLevelNames.h"
#include "ui/panels/UIManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <vector>

namespace
{

using engine::ToUnix32;

// RedPointKey and MagicBookItem::KeyPrefix must spell the same prefix, or a row's dot would not
// follow this broadcast.
void SetDot(std::int32_t taskId, int count)
{
    LumoFrameWork::EventManager::RedPointChangeEvent.BroadCastEvent(MagicBookMgr::RedPointKey(taskId), count);
}

// The shared task wordings carry escaped line breaks ("\n" as two characters). Positions count
// code points.
std::string CleanDescription(const std::string& text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    // Cleaning happens only when the tenth code point from the end is 'n', as in a "\n" followed
    // by nine characters: "Go\nabcdefghi" becomes "Goabcdefghi". A shorter text, or one with
    // another character there, comes back unchanged.
    if (starts.size() < 10 || text[starts[starts.size() - 10]] != 'n') return text;
    std::string clean;
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length; ++i)
    {
        if (text[i] == '\\')
        {
            if (i + 1 < length && text[i + 1] == 'n') ++i;
            continue;
        }
        clean += text[i];
    }
    return clean;
}

} // namespace

MagicBookMgr::MagicBookMgr() = default;

MagicBookMgr::~MagicBookMgr()
{
    // Dispose may already have run; the task list is empty by then, so userMgr is not touched
    // again. The same holds when it was never injected.
    Dispose();
}

void MagicBookMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(saveMgr);
    injector.Member(tableManager);
    injector.Member(userMgr);
    injector.Member(unLockMgr);
    injector.Member(timer);
    injector.Member(lotteryMgr);
    if (injector.GetContext().Contains(typeid(LumoFrameWork::UIManager))) injector.Member(uiMgr);
}

void MagicBookMgr::InitNetData(engine::Action<> callBack)
{
    // Without them the diary is not built; the loading sequence goes on.
    if (!Injection::HasRequiredServices("MagicBookMgr",
                                        {{"SaveMgr", saveMgr},
                                         {"TableManager", tableManager},
                                         {"UserMgr", userMgr},
                                         {"Timer", timer},
                                         {"LotteryMgr", lotteryMgr}},
                                        callBack))
        return;
    LoadNetRecord<NetDiaryTask>(saveMgr, GameEnum::NetType::MagicBookMgr,
                                [this, callBack](NetDiaryTask& record)
                                {
                                    m_Record = std::move(record);
                                    if (unLockMgr == nullptr)
                                    {
                                        Init(callBack);
                                        return;
                                    }
                                    WhenInited(unLockMgr, [this, callBack] { Init(callBack); });
                                });
}

void MagicBookMgr::Init(const engine::Action<>& callBack)
{
    if (m_InitRun || !m_Record) return;
    m_InitRun = true;
    // Read before InitUnlock, which fills FirstLoginTime in; afterwards a first start could not be
    // told from a later one. The save below follows FinishInit because SaveNetData returns early
    // while Inited() is false.
    const bool started = m_Record->FirstLoginTime == 0;
    InitUnlock();
    FinishInit(callBack);
    // The first day is kept at once: a run killed before the save tick must not move it.
    if (started) SaveNetData();
}

std::int64_t MagicBookMgr::GetNextResetTime(GameEnum::GiftDurationType type) const
{
    switch (type)
    {
    case GameEnum::GiftDurationType::Daily:
        return LumoFrameWork::Timer::GetTomorrowZeroUnix();
    case GameEnum::GiftDurationType::Weekendly:
        return LumoFrameWork::Timer::GetWeekDayUnix(7);
    case GameEnum::GiftDurationType::Monthly:
        // EventSeconds is 30 days of 86400 seconds, added to the same day mark that InitUnlock
        // stores as the start.
        return LumoFrameWork::Timer::GetTodayRemainUnix() + EventSeconds;
    default:
        return 0;
    }
}

void MagicBookMgr::InitUnlock()
{
    NetDiaryTask& record = *m_Record;
    record.UnLock = true;
    if (record.FirstLoginTime == 0)
        record.FirstLoginTime = ToUnix32(LumoFrameWork::Timer::GetTodayRemainUnix());
    if (record.LastLogoutTime == 0)
        record.LastLogoutTime = ToUnix32(GetNextResetTime(GameEnum::GiftDurationType::Monthly));
    // Checked before building, so a start after the end registers no task and connects no tick.
    if (LumoFrameWork::Timer::GetNowUnix() >= record.LastLogoutTime)
    {
        Close();
        return;
    }
    // UnLock can lead here again; a second build would add and register the tasks twice.
    if (m_Built) return;
    if (!record.NetDiaryTaskItems.empty())
    {
        // Every line is in place before the tasks point at them.
        for (NetDiaryTaskInfo& line : record.NetDiaryTaskItems)
        {
            const DiaryTable* row = tableManager->GetTableById<DiaryTable>(line.Id);
            if (row == nullptr)
            {
                engine::Log::Failure("NetDiaryTask line " + std::to_string(line.Id) +
                                     " has no DiaryTable row; kept, not shown");
                continue;
            }
            NewDiaryTaskInfo(row, &line);
        }
    }
    else
        InitAllTask();
    if (!record.NetDiaryRewards.empty())
    {
        rewardBoxes.clear();
        AllRewardInfos.clear();
        for (NetDiaryReward& line : record.NetDiaryRewards)
        {
            const DiaryLvRewardTable* row = tableManager->GetTableById<DiaryLvRewardTable>(line.id);
            if (row == nullptr)
            {
                engine::Log::Failure("NetDiaryTask milestone " + std::to_string(line.id) +
                                     " has no DiaryLvRewardTable row; kept, not shown");
                continue;
            }
            // A negative first id marks a box: id -5 with number 3 is stored as rewardBoxes[5] =
            // 3. The lowest int32 is left out because its negation would overflow. When two rows
            // name the same box, emplace keeps the first count.
            if (!row->RewardId.empty() && row->RewardId[0] < 0 &&
                row->RewardId[0] != std::numeric_limits<std::int32_t>::min())
                rewardBoxes.emplace(-row->RewardId[0], row->RewardNum.empty() ? 0.0 : row->RewardNum[0]);
            AllRewardInfos.push_back(std::make_unique<DiaryRewardInfo>(row, &line, tableManager));
        }
    }
    else
        InitRewardInfos();
    InitOrder();
    m_Built = true;
    UpdateOpenDay();
    m_Tick =
        timer->OneSecondTickIgnorePauseListener.Connect(m_Lifetime.Bind(this, &MagicBookMgr::OneSecondTick));
}

void MagicBookMgr::InitAllTask()
{
    UnregisterTasks();
    NetDiaryTask& record = *m_Record;
    record.NetDiaryTaskItems.clear();
    const TableRows<DiaryTable> rows = tableManager->GetTables<DiaryTable>();
    if (!rows)
    {
        engine::Log::Failure("DiaryTable has no row; the diary has no task");
        return;
    }
    // The lines are all added before the first task is made: push_back may move them, and a task
    // made in this loop could be left with a dangling pointer.
    for (const DiaryTable* row : *rows)
        record.NetDiaryTaskItems.push_back(NetDiaryTaskInfo{row->Id, 0, 0});
    for (std::size_t i = 0; i < rows->size(); ++i)
        NewDiaryTaskInfo((*rows)[i], &record.NetDiaryTaskItems[i]);
}

void MagicBookMgr::InitRewardInfos()
{
    rewardBoxes.clear();
    AllRewardInfos.clear();
    NetDiaryTask& record = *m_Record;
    record.NetDiaryRewards.clear();
    const TableRows<DiaryLvRewardTable> rows = tableManager->GetTables<DiaryLvRewardTable>();
    if (!rows) return;
    // Sized once, before a milestone takes a line's address; DiaryRewardInfo then writes the row's
    // id into its line.
    record.NetDiaryRewards.resize(rows->size());
    for (std::size_t i = 0; i < rows->size(); ++i)
    {
        const DiaryLvRewardTable* row = (*rows)[i];
        if (!row->RewardId.empty() && row->RewardId[0] < 0 &&
            row->RewardId[0] != std::numeric_limits<std::int32_t>::min())
            rewardBoxes.emplace(-row->RewardId[0], row->RewardNum.empty() ? 0.0 : row->RewardNum[0]);
        AllRewardInfos.push_back(
            std::make_unique<DiaryRewardInfo>(row, &record.NetDiaryRewards[i], tableManager));
    }
}

// Makes the task for one row on its saved line and connects it both ways: the manager listens to
// the task, and the task listens to userMgr. A missing type or art row is logged and the task is
// still made, without that wording or icon. m_Tasks owns the task, while AllDiaryTaskInfos holds a
// plain pointer that is reordered for display.
void MagicBookMgr::NewDiaryTaskInfo(const DiaryTable* row, NetDiaryTaskInfo* line)
{
    const MainTaskTypeTable* type = tableManager->GetTableById<MainTaskTypeTable>(row->TaskType);
    if (type == nullptr)
        engine::Log::Failure("DiaryTable row " + std::to_string(row->Id) + " TaskType " +
                             std::to_string(row->TaskType) + " has no MainTaskTypeTable row; no wording");
    auto task = std::make_unique<DiaryTaskInfo>(row, type, line);
    const RewardTable* reward = tableManager->GetTableById<RewardTable>(row->RewardId);
    const std::int32_t artId = reward != nullptr ? reward->ResId : 0;
    const ArtResourceTable* art =
        reward != nullptr ? tableManager->GetTableById<ArtResourceTable>(artId) : nullptr;
    if (art != nullptr)
        task->artId = std::to_string(art->IconId);
    else
        engine::Log::Error(std::string(MissingArt) + std::to_string(artId));
    // For these types TargetNum selects a map level, so the text is that level's name and needs no
    // type row.
    if (task->IsSpecial)
        task->description = GameHelper::GetMainTaskMapLevelName(tableManager, row->TargetNum);
    else if (type != nullptr)
        task->description = CleanDescription(LocalizationExtensions::GetLocalizedString(type->Description));
    m_Connections.push_back(
        task->OnChangeEvent.Connect(m_Lifetime.Bind(this, &MagicBookMgr::OnDiaryTaskInfoChange)));
    // Every task listens, whatever its state; a finished one ignores its events.
    userMgr->RegisterTaskEvent(task->TaskType, task->UpdateHandler());
    AllDiaryTaskInfos.push_back(task.get());
    m_Tasks.push_back(std::move(task));
}

// Sorts by state 1, then 0, then 2, with ties keeping their order: states 0, 1, 2, 0, 1 become 1,
// 1, 0, 0, 2.
void MagicBookMgr::InitOrder()
{
    std::stable_partition(AllDiaryTaskInfos.begin(), AllDiaryTaskInfos.end(),
                          [](const DiaryTaskInfo* task) { return task->TaskState() == 1; });
    const auto open = std::find_if(AllDiaryTaskInfos.begin(), AllDiaryTaskInfos.end(),
                                   [](const DiaryTaskInfo* task) { return task->TaskState() != 1; });
    std::stable_partition(open, AllDiaryTaskInfos.end(),
                          [](const DiaryTaskInfo* task) { return task->TaskState() == 0; });
}

// Keeps the order made by InitOrder with one move per change: a finished task goes to the front, a
// taken one to the back, and the others keep their relative order. It runs inside the task's
// signal, so a reward is credited before Take returns, and therefore before TakeDiaryTaskReward
// saves.
void MagicBookMgr::OnDiaryTaskInfoChange(DiaryTaskInfo* task)
{
    if (task == nullptr) return;
    const auto it = std::find(AllDiaryTaskInfos.begin(), AllDiaryTaskInfos.end(), task);
    int dot = 0;
    if (task->TaskState() == 2)
    {
        if (it != AllDiaryTaskInfos.end()) std::rotate(it, it + 1, AllDiaryTaskInfos.end());
        if (task->Table != nullptr) userMgr->AddReward(task->Table->RewardId, task->Table->RewardNum, true);
        dot = 0;
    }
    else if (task->TaskState() == 1)
    {
        userMgr->UnRegisterTaskEvent(task->TaskType, task->UpdateHandler());
        if (it != AllDiaryTaskInfos.end()) std::rotate(AllDiaryTaskInfos.begin(), it, it + 1);
        dot = 1;
    }
    else
    {
        OnChangeEvent.Invoke();
        return;
    }
    // A task finished on a page that has not opened lights no dot yet; GetDayData lights it when
    // the page is asked for after opening.
    if (recordDirayDay >= task->Day()) SetDot(task->Id(), dot);
    OnChangeEvent.Invoke();
}

std::vector<DiaryTaskInfo*> MagicBookMgr::GetDayData(std::int32_t day)
{
    recordDay = day;
    std::vector<DiaryTaskInfo*> tasks;
    // A page shows at most a seventh of the tasks: 70 tasks give 10. The minimum of 1 keeps a
    // table of fewer than seven tasks from giving empty pages.
    const std::size_t perPage = std::max<std::size_t>(m_Tasks.size() / DayPages, 1);
    for (DiaryTaskInfo* task : AllDiaryTaskInfos)
    {
        if (tasks.size() >= perPage) break;
        if (task->Day() == day) tasks.push_back(task);
    }
    for (DiaryTaskInfo* task : tasks)
    {
        if (day > recordDirayDay)
        {
            task->isLock = true;
            SetDot(task->Id(), 0);
            continue;
        }
        task->isLock = false;
        if (task->TaskState() == 1) SetDot(task->Id(), 1);
    }
    return tasks;
}

DiaryTaskInfo* MagicBookMgr::GetDiaryTaskInfo(std::int32_t id) const
{
    for (DiaryTaskInfo* task : AllDiaryTaskInfos)
        if (task->Id() == id) return task;
    return nullptr;
}

bool MagicBookMgr::TakeDiaryTaskReward(std::int32_t taskId)
{
    return TakeDiaryTaskReward(GetDiaryTaskInfo(taskId));
}

bool MagicBookMgr::TakeDiaryTaskReward(DiaryTaskInfo* task)
{
    // Only a finished task of a page that has opened, while the event runs.
    if (!m_Record || isOver || task == nullptr || task->TaskState() != 1 || task->Day() > recordDirayDay)
        return false;
    // Counted before Take, so listeners already read the new count. Going from 9 to 10 raises
    // TakeTopRewardAction, and at that moment the task itself is still in state 1.
    if (m_Record->curAchieveTask < std::numeric_limits<std::int32_t>::max()) ++m_Record->curAchieveTask;
    if (m_Record->curAchieveTask % TasksPerMilestone == 0) TakeTopRewardAction.Invoke();
    task->Take();
    SaveEarned();
    return true;
}

std::vector<DiaryTaskInfo*> MagicBookMgr::AllAchieveTask()
{
    std::vector<DiaryTaskInfo*> taken;
    if (!canAchieveAllTask()) return taken;
    // GetDayData returns a separate list, so the reordering that a take causes in
    // AllDiaryTaskInfos does not disturb this loop.
    for (DiaryTaskInfo* task : GetDayData(recordDay))
        if (task->TaskState() == 1 && TakeDiaryTaskReward(task)) taken.push_back(task);
    return taken;
}

std::string MagicBookMgr::GetCurAchieveTaskCount() const
{
    return std::to_string(curAchieveTask()) + "/" + std::to_string(m_Tasks.size());
}

float MagicBookMgr::GetproportionCount() const
{
    if (m_Tasks.empty()) return 0.0f;
    return static_cast<float>(curAchieveTask()) / static_cast<float>(m_Tasks.size());
}

float MagicBookMgr::GetCurAchieveTask() const
{
    return static_cast<float>(curAchieveTask());
}

// Milestones are counted by whole division: index 2 needs 30 taken tasks, since 29 / 10 = 2 is
// less than 3.
bool MagicBookMgr::TakeTopReward(int index)
{
    if (!m_Record || index < 0 || index >= static_cast<int>(AllRewardInfos.size())) return false;
    DiaryRewardInfo& milestone = *AllRewardInfos[static_cast<std::size_t>(index)];
    // Ten taken tasks open each milestone, whoever asks.
    if (milestone.isTaken() || curAchieveTask() / TasksPerMilestone < index + 1) return false;
    // Marked first, so a call that comes back here during the grant returns false, and the save
    // below holds the mark together with the reward.
    milestone.SetTaken(true);
    const std::vector<RewardInfo> lines = TakeReward(milestone.RewardId, milestone.RewardNum);
    SaveEarned();
    TakeTopRewardAction.Invoke();
    if (!lines.empty())
    {
        OnShowRewardsEvent.Invoke(lines);
        if (uiMgr != nullptr) CommonRewardPanel::Show(uiMgr, lines, {});
    }
    return true;
}

// Grants one milestone and returns the lines to show. When the first id is a known box, its draws
// replace the plain list and the other ids are not read. Otherwise every id is credited here with
// the number at the same position, or 0 when nums is shorter.
std::vector<RewardInfo> MagicBookMgr::TakeReward(const std::vector<std::int32_t>& ids,
                                                 const std::vector<std::int32_t>& nums)
{
    std::vector<RewardInfo> lines;
    if (ids.empty()) return lines;
    const auto box =
        ids[0] != std::numeric_limits<std::int32_t>::min() ? rewardBoxes.find(-ids[0]) : rewardBoxes.end();
    if (box != rewardBoxes.end())
    {
        double draws = box->second;
        // An unusable count becomes 0 draws, because the cast to int32 below is undefined for a
        // NaN or a value out of range.
        if (!std::isfinite(draws) || draws < 0.0) draws = 0.0;
        if (draws > MaxBoxDraws)
        {
            engine::Log::Failure("DiaryLvRewardTable box " + std::to_string(box->first) + " of " +
                                 std::to_string(draws) + " draws is cut to " + std::to_string(MaxBoxDraws));
            draws = MaxBoxDraws;
        }
        std::int32_t perPool[LotteryMgr::PoolCount] = {0, 0, 0};
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(draws); ++i)
            ++perPool[std::clamp(Tools::RandomInt(0, LotteryMgr::PoolCount, false), 0,
                                 LotteryMgr::PoolCount - 1)];
        for (std::int32_t pool = 0; pool < LotteryMgr::PoolCount; ++pool)
            for (RewardInfo& line : lotteryMgr->Lottery(pool, perPool[pool], -1, true))
                lines.push_back(std::move(line));
        return lines;
    }
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        const std::int32_t count = i < nums.size() ? nums[i] : 0;
        userMgr->AddReward(ids[i], count, true);
        RewardInfo line(ids[i], tableManager);
        line.SetCount(count);
        lines.push_back(std::move(line));
    }
    return lines;
}

void MagicBookMgr::UnLock()
{
    if (!m_Record) return;
    InitUnlock();
    OnChangeEvent.Invoke();
}

void MagicBookMgr::UpdateOpenDay()
{
    if (!m_Record) return;
    // The first day counts as 1: 0 days since FirstLoginTime opens page 1, and 3 days open page 4.
    const std::int64_t days =
        static_cast<std::int64_t>(LumoFrameWork::Timer::IsOverTime(m_Record->FirstLoginTime)) + 1;
    // A clock set back does not close a page that has opened in this run.
    recordDirayDay =
        std::max(recordDirayDay, static_cast<std::int32_t>(std::clamp<std::int64_t>(days, 1, 1 << 20)));
}

void MagicBookMgr::OneSecondTick()
{
    if (!m_Record || isOver) return;
    UpdateOpenDay();
    if (LumoFrameWork::Timer::GetNowUnix() >= m_Record->LastLogoutTime) Close();
}

// Reached from the tick or from InitUnlock, possibly more than once. The clean-up can be repeated,
// while m_Closed lets the signal out once until Dispose resets it.
void MagicBookMgr::Close()
{
    isOver = true;
    // The event ends once: no more ticks, no more task events.
    m_Tick.Disconnect();
    UnregisterTasks();
    if (m_Closed) return;
    m_Closed = true;
    OnCloseMagicBook.Invoke();
}

void MagicBookMgr::UnregisterTasks()
{
    // The action is made anew here and still matches the registered one, because UpdateHandler
    // gives equal actions for the same task.
    for (const auto& task : m_Tasks)
        userMgr->UnRegisterTaskEvent(task->TaskType, task->UpdateHandler());
}

void MagicBookMgr::SaveEarned()
{
    // The taken mark sits in the diary record and the credit with userMgr, so both are saved here;
    // with only one of them kept, a killed run could lose the reward or give it twice.
    const LumoFrameWork::SavePass pass(saveMgr);
    SaveNetData();
    userMgr->SaveNetData();
}

void MagicBookMgr::SaveNetData()
{
    if (!m_Record || !Inited()) return;
    SaveNetRecord(saveMgr, GameEnum::NetType::MagicBookMgr, *m_Record);
}

// Expires the bound callbacks before the teardown begins. Tasks are unregistered while m_Tasks
// still holds them, and the objects that point into m_Record go before the record itself. The run
// flags are reset last, so a later InitNetData can build the diary anew.
void MagicBookMgr::Dispose()
{
    m_Lifetime.Expire();
    m_Connections.clear();
    m_Tick.Disconnect();
    UnregisterTasks();
    OnChangeEvent.Clear();
    AllDiaryTaskInfos.clear();
    m_Tasks.clear();
    AllRewardInfos.clear();
    rewardBoxes.clear();
    m_Record.reset();
    m_InitRun = false;
    m_Built = false;
    m_Closed = false;
    isOver = false;
}

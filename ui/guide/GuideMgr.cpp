/*
 * Runs the tutorial from saved progress to the last step. Loading the record leads to Init, at
 * once or when the unlock manager is ready, which builds one group per group number found in the
 * table and may resume the saved one. Groups report back through three events, and those handlers
 * keep the record and the current group up to date. A tap arrives as a command id, hides the
 * overlay and moves the current group on, directly or through a timer task. Dispose undoes the
 * hooks and can be run twice.
 */
#include "ui/guide/GuideMgr.h"

#include "core/GameConfig.h"
#include "core/GameEnum.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/save/SaveMgr.h"
#include "core/timer/Timer.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "tables/TableManager.h"
#include "tables/rows/GuideCommandTable.h"
#include "tables/rows/GuideTable.h"
#include "ui/guide/GuideCommandItem.h"
#include "ui/guide/GuideGroupInfo.h"
#include "ui/guide/IGuideUnLockSource.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace
{

using GroupHandler = engine::Action<GuideGroupInfo*>;

// Highest group number looked for; rows with a number outside 1 to 99 build no group.
constexpr std::int32_t LastGroup = 99;

} // namespace

GuideMgr::GuideMgr() = default;

// Dispose comes first so that the groups let go of their unlock entries while the unlock manager
// is still known; the groups are then destroyed while the rest of this object is whole.
GuideMgr::~GuideMgr()
{
    Dispose();
    // The groups hook onto unlock entries that outlive them.
    guideGroupInfos.clear();
}

void GuideMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(timer);
    injector.Member(saveMgr);
    injector.Member(tableMgr);
}

void GuideMgr::InitNetData(engine::Action<> callBack)
{
    // Without them there is no record, no group and no step's delay; the loading sequence goes on.
    if (!Injection::HasRequiredServices(
            "GuideMgr", {{"SaveMgr", saveMgr}, {"TableManager", tableMgr}, {"Timer", timer}}, callBack))
        return;
    // Set before the load, because both Init and SaveNetData do nothing without it.
    m_Started = true;
    LoadNetRecord<NetGuideData>(
        saveMgr, GameEnum::NetType::GuideMgr,
        [this, callBack](NetGuideData& record)
        {
            netGuideData = std::move(record);
            // A record marked finished skips Init below, so no groups are built and step actions
            // are not listened to.
            if (LumoFrameWork::GameConfig::IsWhiteTicket) netGuideData->Finished = true;
            if (!netGuideData->Finished)
            {
                if (unLockMgr == nullptr)
                {
                    engine::Log::Failure("no unlock manager was handed over; groups start only "
                                         "when asked");
                    Init();
                }
                else
                {
                    WhenInited(&unLockMgr->UnLockHandler(), engine::Action<>(this, &GuideMgr::Init));
                }
            }
            // Stands outside the branches, so a finished guide and one still waiting for the
            // unlock manager both report ready.
            FinishInit(callBack);
        });
}

void GuideMgr::Init()
{
    // Init can be reached directly or through the unlock manager's event; the first flag keeps
    // groups from being built twice, the second stops a late call after Dispose.
    if (m_InitRun || !m_Started) return;
    m_InitRun = true;
    if (!netGuideData) netGuideData.emplace();
    const TableRows<GuideTable> rows = tableMgr->GetTables<GuideTable>();
    if (!rows) engine::Log::Failure("the guide table could not be had; the guide has no groups");
    NetGuideData& record = *netGuideData;
    for (std::int32_t g = 1; g <= LastGroup && rows; ++g)
    {
        std::vector<const GuideTable*> groupRows;
        for (const GuideTable* row : *rows)
            if (row->GuideGroup == g) groupRows.push_back(row);
        if (groupRows.empty()) continue;

        // Filled in the order of groupRows, one entry per row, so that an index means the same
        // step in both lists.
        std::vector<const GuideCommandTable*> commands;
        commands.reserve(groupRows.size());
        for (const GuideTable* row : groupRows)
            commands.push_back(tableMgr->GetTableById<GuideCommandTable>(row->CommandId));

        // The first row's condition speaks for the whole group. It must be read before groupRows
        // is moved into the group.
        const std::int32_t condition = groupRows.front()->Conditions;
        const bool byUnlock = g != FirstBossFailGroup;
        // Stays null for the boss-fail group, so no unlock can start it; the resume check below
        // leaves it out as well.
        UnLockInfo* info = unLockMgr != nullptr && byUnlock ? unLockMgr->GetUnLockInfo(condition) : nullptr;
        const bool finished =
            std::find(record.HavedFinishs.begin(), record.HavedFinishs.end(), g) != record.HavedFinishs.end();
        auto group = std::make_unique<GuideGroupInfo>(this, timer, info, std::move(groupRows),
                                                      std::move(commands), g, finished);
        // The plain pointer stays valid when the vector grows, since only the owning pointers
        // move, not the groups.
        GuideGroupInfo* made = group.get();
        // Handlers are attached before the group can be activated further down, so that a resumed
        // group's events already reach the manager.
        Subscribe(*made);
        guideGroupInfos.push_back(std::move(group));
        if (g == record.CurGuideGroupId) m_CurGuideGroupInfo = made;
        // Covers a condition that is already met and has no unlock entry left to wait for. If the
        // record names group 5 at step 503, unfinished, group 5 is activated at 503; other
        // unlocked groups are not started here.
        const bool unlocked =
            byUnlock && info == nullptr && unLockMgr != nullptr && unLockMgr->IdIsUnLock(condition);
        if (unlocked && g == record.CurGuideGroupId && !record.CurGuideGroupFinished && !made->Finished)
            made->ActiveGuide(record.CurGuideStepId);
    }
    m_Connections.push_back(LumoFrameWork::EventManager::OnCurGuideStepActionEvent.Connect(
        engine::Action<int>(this, &GuideMgr::CurGuideStepAction)));
    // Needs a second pass, because a group may name a predecessor with a higher number that did
    // not exist yet in the first. A BigType of -1 means no predecessor.
    for (const auto& group : guideGroupInfos)
    {
        if (group->Table == nullptr || group->Table->BigType == -1) continue;
        if (GuideGroupInfo* pre = GetGuideGroupInfo(group->Table->BigType)) group->PreGuideGroupInfo = pre;
    }
}

// Later removal builds the handler again from the same object and method, so a method changed here
// must be changed in each Remove call too.
void GuideMgr::Subscribe(GuideGroupInfo& group)
{
    group.OnStartGuideEvent.Add(GroupHandler(this, &GuideMgr::OnGroupStartGuide));
    group.OnPreNotFinishEvent.Add(GroupHandler(this, &GuideMgr::OnPreNotFinish));
    group.OnChangeEvent.Add(GroupHandler(this, &GuideMgr::OnGroupInfoChange));
}

// Keeps each group id once, as a group's end can be reported by more than one handler.
void GuideMgr::AddFinished(std::int32_t groupId)
{
    if (!netGuideData) return;
    std::vector<std::int32_t>& done = netGuideData->HavedFinishs;
    if (std::find(done.begin(), done.end(), groupId) == done.end()) done.push_back(groupId);
}

void GuideMgr::AddCommand(GuideCommandItem* item)
{
    if (item == nullptr || !item->IsStatic) return;
    engine::Handle<GuideCommandItem>& slot = commandItems[item->CommandId];
    // A destroyed target frees its command id for the next one.
    if (!slot) slot = engine::Handle<GuideCommandItem>(item);
}

// Unlike AddCommand, this takes items that are not static and overwrites a live target.
void GuideMgr::ReplaceCommand(GuideCommandItem* item)
{
    if (item == nullptr) return;
    commandItems[item->CommandId] = engine::Handle<GuideCommandItem>(item);
    // A step waiting on that command shows over the new target.
    if (m_CurGuideGroupInfo != nullptr && m_CurGuideGroupInfo->CommandTable != nullptr &&
        m_CurGuideGroupInfo->CommandTable->Id == item->CommandId)
        m_CurGuideGroupInfo->RefreshTable();
}

GuideCommandItem* GuideMgr::GetCommandItem(std::int32_t commandId) const
{
    const auto it = commandItems.find(commandId);
    return it == commandItems.end() ? nullptr : it->second.Get();
}

GuideGroupInfo* GuideMgr::GetGuideGroupInfo(std::int32_t groupId) const
{
    for (const auto& group : guideGroupInfos)
        if (group->GroupId == groupId) return group.get();
    return nullptr;
}

void GuideMgr::ActiveGuideGroupManual(std::int32_t groupId)
{
    GuideGroupInfo* group = GetGuideGroupInfo(groupId);
    if (group == nullptr || group->Finished || group->Table == nullptr) return;
    // Starts from the row the group itself stands at, not from the step id in the record.
    group->ActiveGuide(group->Table->Id);
}

// Makes the group current and writes it to the record, so a later start can resume it. The handler
// removes itself first and therefore runs once per group; a group without a row is stored with
// step 0.
void GuideMgr::OnGroupStartGuide(GuideGroupInfo* info)
{
    if (info == nullptr) return;
    info->OnStartGuideEvent.Remove(GroupHandler(this, &GuideMgr::OnGroupStartGuide));
    if (netGuideData)
    {
        netGuideData->CurGuideGroupId = info->GroupId;
        netGuideData->CurGuideStepId = info->Table != nullptr ? info->Table->Id : 0;
        netGuideData->CurGuideGroupFinished = false;
    }
    m_CurGuideGroupInfo = info;
    LumoFrameWork::EventManager::UIRedirectEvent.BroadCastEvent(0);
}

// Runs on step changes as well as at the end. An ended group is added to the finished list and the
// overlay is told to close; the flag set here keeps Init from resuming that group next time. The
// step id is stored only when the group is the recorded one.
void GuideMgr::OnGroupInfoChange(GuideGroupInfo* info)
{
    if (info == nullptr || !netGuideData) return;
    if (info->Finished)
    {
        info->OnChangeEvent.Remove(GroupHandler(this, &GuideMgr::OnGroupInfoChange));
        netGuideData->CurGuideGroupFinished = true;
        AddFinished(info->GroupId);
        LumoFrameWork::EventManager::CloseGuideEvent.BroadCastEvent();
    }
    if (info->GroupId == netGuideData->CurGuideGroupId && info->Table != nullptr)
        netGuideData->CurGuideStepId = info->Table->Id;
}

// Acts only on a group that counts as finished: it drops all three handlers and records the id,
// without closing the overlay, since another group may be showing.
void GuideMgr::OnPreNotFinish(GuideGroupInfo* info)
{
    if (info == nullptr || !info->Finished) return;
    info->OnStartGuideEvent.Remove(GroupHandler(this, &GuideMgr::OnGroupStartGuide));
    info->OnPreNotFinishEvent.Remove(GroupHandler(this, &GuideMgr::OnPreNotFinish));
    info->OnChangeEvent.Remove(GroupHandler(this, &GuideMgr::OnGroupInfoChange));
    AddFinished(info->GroupId);
}

void GuideMgr::CurGuideStepAction(int commandId)
{
    GuideGroupInfo* group = m_CurGuideGroupInfo;
    // Taps count only for a group that is showing its steps, and only once per step: a tap
    // during a step's delay would otherwise skip the next step.
    if (group == nullptr || group->CommandTable == nullptr || commandId != group->CommandTable->Id) return;
    if (!group->IsRunning() && !group->Finished) return;
    if (m_PendingNext) return;
    LumoFrameWork::EventManager::HideGuideEvent.BroadCastEvent();
    // A tap on a group that has already ended only hides the overlay.
    if (group->Finished) return;
    // Raised only when another step follows; the panel lowers it again once the hole has closed in
    // on that step's target.
    if (group->HasNextTable()) LumoFrameWork::EventManager::GameIgnoreAllEvent.BroadCastEvent(true, false);
    bool located = false;
    // A next command with Location is announced ahead of its step. That forces the timed route
    // below even if the tapped command has Delay off, and the wait is still the tapped command's
    // WaitTime.
    if (const GuideCommandTable* next = group->GetNextCommandTable(); next != nullptr && next->Location)
    {
        LumoFrameWork::EventManager::PreExecuteGuideCommandEvent.BroadCastEvent(next->Id);
        located = true;
    }
    if (!group->CommandTable->Delay && !located)
    {
        group->NextGuide();
        return;
    }
    // The kept handle marks the change as pending, which makes further taps return early until
    // DelayedNextGuide has run.
    m_PendingNext = timer->AddTask(group->CommandTable->WaitTime, false,
                                   engine::Action<>(this, &GuideMgr::DelayedNextGuide), false, true);
}

void GuideMgr::DelayedNextGuide()
{
    // Cleared before moving on, so the step about to show can be tapped.
    m_PendingNext.Reset();
    if (m_CurGuideGroupInfo != nullptr) m_CurGuideGroupInfo->NextGuide();
}

void GuideMgr::Reguide()
{
    if (m_CurGuideGroupInfo != nullptr) m_CurGuideGroupInfo->Reguide();
}

void GuideMgr::TrackStep(const std::string& guideName, std::int32_t guideSteps, std::int32_t totalGuideSteps)
{
    if (!GuideStepTracker) return;
    engine::Exceptions::RunLogged([&] { GuideStepTracker(guideName, guideSteps, totalGuideSteps); },
                                  "GuideMgr: the guide_step_finish tracking point failed");
}

void GuideMgr::SaveNetData()
{
    // A guide that did not start has no record to keep.
    if (!m_Started || !netGuideData) return;
    SaveNetRecord(saveMgr, GameEnum::NetType::GuideMgr, *netGuideData);
}

// The pending task is removed before its handle is reset, because the handle is what tells whether
// there is one; the timer is therefore not touched when nothing waits.
void GuideMgr::Dispose()
{
    m_Connections.clear();
    if (m_PendingNext) timer->RemoveTask(engine::Action<>(this, &GuideMgr::DelayedNextGuide));
    m_PendingNext.Reset();
    for (const auto& group : guideGroupInfos)
        group->DetachUnLock();
    // A deferred Init must not reach a disposed guide.
    if (unLockMgr != nullptr)
        unLockMgr->UnLockHandler().InitFinishEvent().Remove(engine::Action<>(this, &GuideMgr::Init));
    // Dispose runs again from the destructor, when the unlock manager may be gone.
    unLockMgr = nullptr;
    // From here SaveNetData writes nothing, so progress has to be saved before Dispose.
    m_Started = false;
}

/*
 * Walks one group of tutorial steps from its first row to its end. The group starts through its
 * unlock hook or through ActiveGuide with a step id; either way ToGuide broadcasts the current
 * step, and NextGuide follows NextGuideId until it is 0 or leaves the group. Table is the shared
 * position: whatever moves it in mid-run calls RefreshTable before ToGuide, so that the command
 * and the target match the row. End only sets the flags, and its callers raise the event that
 * fits.
 */
#include "ui/guide/GuideGroupInfo.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "engine/core/Log.h"
#include "tables/rows/GuideCommandTable.h"
#include "tables/rows/GuideTable.h"
#include "ui/guide/GuideCommandItem.h"
#include "ui/guide/GuideData.h"
#include "ui/guide/GuideMgr.h"
#include "ui/guide/IGuideUnLockSource.h"

#include <utility>

namespace
{

using UnLockHook = void (GuideGroupInfo::*)(UnLockInfo*);

// ActiveGuide is overloaded, so the cast to UnLockHook picks the version that takes an unlock
// entry.
engine::Action<UnLockInfo*> UnlockHook(GuideGroupInfo* group)
{
    return engine::Action<UnLockInfo*>(group, static_cast<UnLockHook>(&GuideGroupInfo::ActiveGuide));
}

engine::Action<UnLockInfo*> DropHook(GuideGroupInfo* group)
{
    return engine::Action<UnLockInfo*>(group, &GuideGroupInfo::SelfUnLockButPreNotUnlock2SetGuideGroupFinish);
}

} // namespace

GuideGroupInfo::GuideGroupInfo(GuideMgr* guideMgr_, LumoFrameWork::Timer* timer_, UnLockInfo* info_,
                               std::vector<const GuideTable*> tables_,
                               std::vector<const GuideCommandTable*> commandTables_, std::int32_t groupId,
                               bool finished)
    : GroupId(groupId), Finished(finished), tables(std::move(tables_)),
      commandTables(std::move(commandTables_)), info(info_), guideMgr(guideMgr_), timer(timer_)
{
    // The rows are read without a null check, unlike the command rows. File order is kept because
    // the resume search walks keyTables backwards.
    for (const GuideTable* row : tables)
        if (row->IsKey) keyTables.push_back(row);
    if (!tables.empty())
    {
        Table = tables.front();
        RefreshTable();
    }
    IGuideUnLockSource* unlocks = guideMgr->unLockMgr;
    if (info != nullptr && unlocks != nullptr)
    {
        m_UnlockHooks.push_back(unlocks->OnChangeEvent(*info).Connect(UnlockHook(this)));
        m_UnlockHooks.push_back(unlocks->SelfUnLockButPreNotUnlockEvent(*info).Connect(DropHook(this)));
    }
}

GuideGroupInfo::~GuideGroupInfo() = default;

void GuideGroupInfo::DetachUnLock()
{
    // With info cleared as well, a late call carrying the old entry fails the comparison at the
    // top of both hooks.
    m_UnlockHooks.clear();
    info = nullptr;
}

const GuideTable* GuideGroupInfo::FindRow(std::int32_t id) const
{
    for (const GuideTable* row : tables)
        if (row->Id == id) return row;
    return nullptr;
}

const GuideCommandTable* GuideGroupInfo::FindCommand(std::int32_t commandId) const
{
    for (const GuideCommandTable* command : commandTables)
        if (command != nullptr && command->Id == commandId) return command;
    return nullptr;
}

void GuideGroupInfo::RefreshTable()
{
    if (Table == nullptr) return;
    CommandTable = FindCommand(Table->CommandId);
    if (CommandTable == nullptr)
    {
        engine::Log::Error("Table:" + std::to_string(Table->Id) + " 找不到命令id：" +
                           std::to_string(Table->CommandId));
        return;
    }
    // The lookup may yield no item; the handle then reads empty, and ToGuide looks again before it
    // shows the step.
    GuideCommandItem* item = guideMgr->GetCommandItem(CommandTable->Id);
    guideCommandItem = engine::Handle<GuideCommandItem>(item);
}

void GuideGroupInfo::InitPreGuideGroupInfo(GuideGroupInfo* guideGroupInfo)
{
    PreGuideGroupInfo = guideGroupInfo;
}

void GuideGroupInfo::End()
{
    Finished = true;
    m_Running = false;
}

void GuideGroupInfo::ActiveGuide(int hadGuideId)
{
    if (tables.empty()) return;
    if (hadGuideId == 0)
    {
        Table = tables.front();
    }
    else
    {
        // Takes the last checkpoint in file order whose id is strictly below hadGuideId and
        // restarts at the row its KeyStartId names. With checkpoints 3 and 6, a hadGuideId of 7
        // uses row 6, but 6 itself uses row 3, and 3 finds none and starts from the first row.
        const GuideTable* checkpoint = nullptr;
        for (auto it = keyTables.rbegin(); it != keyTables.rend(); ++it)
        {
            if ((*it)->Id < hadGuideId)
            {
                checkpoint = *it;
                break;
            }
        }
        if (checkpoint == nullptr)
        {
            Table = tables.front();
        }
        else if (const GuideTable* restart = FindRow(checkpoint->KeyStartId))
        {
            Table = restart;
        }
        else
        {
            // The checkpoint names a restart row outside the group, so the group counts as
            // finished. Listeners get the change event with Table on the last row, and no start
            // event.
            End();
            Table = tables.back();
            OnChangeEvent.Invoke(this);
            return;
        }
    }
    m_Running = true;
    RefreshTable();
    OnStartGuideEvent.Invoke(this);
    ToGuide();
}

void GuideGroupInfo::ActiveGuide(UnLockInfo* unLockInfo)
{
    IGuideUnLockSource* unlocks = guideMgr->unLockMgr;
    if (unLockInfo == nullptr || unLockInfo != info || unlocks == nullptr || !unlocks->IsUnLock(*unLockInfo))
        return;
    // The entry is done with: the unlock manager lets unlocked entries go.
    DetachUnLock();
    if (Finished) return;
    // The hooks are already gone here, so a group held back by its prerequisite has to be started
    // through the overload that takes a step id.
    if (PreGuideGroupInfo != nullptr && !PreGuideGroupInfo->Finished) return;
    m_Running = true;
    OnStartGuideEvent.Invoke(this);
    ToGuide();
}

void GuideGroupInfo::SelfUnLockButPreNotUnlock2SetGuideGroupFinish(UnLockInfo* unLockInfo)
{
    if (unLockInfo == nullptr || unLockInfo != info) return;
    // The drop applies just while a prerequisite exists and is unfinished; otherwise the group
    // stays as it is.
    if (PreGuideGroupInfo == nullptr || PreGuideGroupInfo->Finished) return;
    End();
    OnPreNotFinishEvent.Invoke(this);
}

void GuideGroupInfo::ToGuide()
{
    if (Table == nullptr) return;
    if (!guideCommandItem) RefreshTable();
    if (GuideCommandItem* item = guideCommandItem.Get())
    {
        // The step lives on this stack frame, so a listener that wants to keep it must copy it.
        GuideData data(Table->GuideMaskShapeType, Table->DecoratorType, item,
                       LocalizationExtensions::GetLocalizedString(Table->Description));
        LumoFrameWork::EventManager::OpenGuideEvent.BroadCastEvent(&data);
    }
    else
    {
        engine::Log::Error(" 引导组id：" + std::to_string(Table->GuideGroup) +
                           " 引导id:" + std::to_string(Table->Id) + "找不到对应的引导指令 ");
    }
    // The step is tracked even when its target was missing and nothing was broadcast.
    guideMgr->TrackStep(Table->HF, Table->Id, static_cast<std::int32_t>(tables.size()));
}

void GuideGroupInfo::NextGuide()
{
    if (Table == nullptr) return;
    if (Table->NextGuideId == 0)
    {
        End();
    }
    else if (const GuideTable* next = FindRow(Table->NextGuideId))
    {
        Table = next;
        RefreshTable();
        ToGuide();
    }
    else
    {
        // A chain that leaves its group has nowhere to go: end the group rather than lose it.
        engine::Log::Error("GuideGroupInfo.NextGuide: step " + std::to_string(Table->Id) + " of group " +
                           std::to_string(GroupId) + " names next step " +
                           std::to_string(Table->NextGuideId) +
                           ", which is not in the group; the group ends");
        End();
    }
    // Raised on all three branches, and after ToGuide, so listeners hear of the change once the
    // new step has been broadcast.
    OnChangeEvent.Invoke(this);
}

const GuideTable* GuideGroupInfo::GetNextTable() const
{
    // The last step returns itself, so the result alone does not tell whether there is a next
    // step; HasNextTable does.
    if (Table == nullptr || Table->NextGuideId == 0) return Table;
    const GuideTable* next = FindRow(Table->NextGuideId);
    return next != nullptr ? next : Table;
}

const GuideCommandTable* GuideGroupInfo::GetNextCommandTable() const
{
    const GuideTable* next = GetNextTable();
    return next != nullptr ? FindCommand(next->CommandId) : nullptr;
}

bool GuideGroupInfo::HasNextTable() const
{
    return Table != nullptr && Table->NextGuideId != 0 && FindRow(Table->NextGuideId) != nullptr;
}

void GuideGroupInfo::Reguide()
{
    // Table does not move, but the step is broadcast and tracked a second time.
    ToGuide();
}

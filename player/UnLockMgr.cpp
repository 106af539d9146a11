/*
 * Turns the saved list of open ids into live state: BuildInfos makes an UnLockInfo for each table
 * row not yet open and hooks it to the player manager's task events. Openings by event and by
 * catch-up rule meet in OnUnLockInfoChange, which updates the record and then announces them.
 * m_Infos owns the infos while m_AllUnLockInfos lists the locked ones, so an opened info leaves
 * the list but stays alive.
 */
#include "player/UnLockMgr.h"

#include "core/GameConfig.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "engine/core/Log.h"
#include "player/IMainTaskMgr.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/FunctionUnlockTable.h"

#include <algorithm>
#include <string>

UnLockMgr::UnLockMgr() = default;

// Not Dispose: the player manager may be gone already. The infos' handlers on its task channels
// do nothing once the infos are destroyed.
UnLockMgr::~UnLockMgr() = default;

void UnLockMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(saveMgr);
    injector.Member(tableManager);
    injector.Member(_userMgr);
}

void UnLockMgr::InitNetData(engine::Action<> callBack)
{
    LoadNetRecord<NetUnlock>(saveMgr, GameEnum::NetType::UnLockMgr,
                             [this, callBack](NetUnlock& record)
                             {
                                 // The record must be in its final place before BuildInfos,
                                 // because the infos keep a pointer to its pending list.
                                 m_NetUnlock = std::move(record);
                                 BuildInfos();
                                 FinishInit(callBack);
                             });
}

void UnLockMgr::BuildInfos()
{
    NetUnlock& record = *m_NetUnlock;
    // The early returns here still let FinishInit run, and IdIsUnLock goes on answering from the
    // loaded record.
    if (tableManager == nullptr)
    {
        engine::Log::Failure("no table manager; no feature can unlock this run");
        return;
    }
    const TableRows<FunctionUnlockTable> rows = tableManager->GetTables<FunctionUnlockTable>();
    if (!rows)
    {
        engine::Log::Failure("FunctionUnlockTable could not be had; no feature can unlock this run");
        return;
    }
    const std::vector<std::int32_t>& open = record.unLockIds;
    // A row may name a prerequisite further down the table, so prerequisites are linked only after
    // this loop has made the infos.
    for (const FunctionUnlockTable* row : *rows)
    {
        if (row == nullptr || std::find(open.begin(), open.end(), row->Id) != open.end()) continue;
        auto info = std::make_unique<UnLockInfo>(row, &record.selftUnLockButPreNotUnlockIds);
        UnLockInfo* made = info.get();
        m_Infos.push_back(std::move(info));
        m_AllUnLockInfos.push_back(made);
        made->OnChangeEvent.Add(m_Lifetime.Bind(this, &UnLockMgr::OnUnLockInfoChange));
        made->SelfUnLockButPreNotUnlockEvent.Add(
            m_Lifetime.Bind(this, &UnLockMgr::OnSelfUnLockButPreNotUnlock));
        if (_userMgr != nullptr) _userMgr->RegisterTaskEvent(made->TaskType, made->UpdateHandler());
    }
    if (_userMgr == nullptr)
        engine::Log::Failure("no player manager; features open only by the catch-up rules");

    // A prerequisite already open (or missing from the table) resolves to none: the row then
    // opens on its own condition alone.
    for (UnLockInfo* info : m_AllUnLockInfos)
        if (info->Table->BigType != -1) info->InitPreUnLockInfo(GetUnLockInfo(info->Table->BigType));

    if (_userMgr != nullptr) _userMgr->InitInnerAllSlotUnlockInfos(&m_AllUnLockInfos);
}

void UnLockMgr::SaveNetData()
{
    if (!m_NetUnlock || !Inited()) return;
    SaveNetRecord(saveMgr, GameEnum::NetType::UnLockMgr, *m_NetUnlock);
}

void UnLockMgr::Dispose()
{
    // The handlers are made from the infos, so this has to run while the infos and the player
    // manager pointer are still there.
    if (_userMgr != nullptr)
        for (const auto& info : m_Infos)
            _userMgr->UnRegisterTaskEvent(info->TaskType, info->UpdateHandler());
    m_Lifetime.Expire();
    m_AllUnLockInfos.clear();
    // The infos go before the record, since they point into its pending list.
    m_Infos.clear();
    m_NetUnlock.reset();
    saveMgr = nullptr;
    tableManager = nullptr;
    _userMgr = nullptr;
}

bool UnLockMgr::IdIsUnLock(std::int32_t id)
{
    // Until the record has loaded, and again after Dispose, any id reads as locked.
    if (!m_NetUnlock) return false;
    const std::vector<std::int32_t>& open = m_NetUnlock->unLockIds;
    return std::find(open.begin(), open.end(), id) != open.end();
}

UnLockInfo* UnLockMgr::GetUnLockInfo(std::int32_t id)
{
    for (UnLockInfo* info : m_AllUnLockInfos)
        if (info->Id() == id) return info;
    return nullptr;
}

void UnLockMgr::OnUnLockInfoChange(UnLockInfo* info)
{
    if (info == nullptr || !m_NetUnlock) return;
    const std::int32_t id = info->Id();
    std::vector<std::int32_t>& open = m_NetUnlock->unLockIds;
    // The record is brought up to date before the announcements below, so a listener that asks for
    // this id finds it open and gets no info for it.
    if (std::find(open.begin(), open.end(), id) == open.end()) open.push_back(id);
    // This removes only the raw pointer; m_Infos still owns the info, which keeps it valid for the
    // broadcast.
    std::erase(m_AllUnLockInfos, info);
    std::erase(m_NetUnlock->selftUnLockButPreNotUnlockIds, id);
    info->OnChangeEvent.Remove(engine::Action<UnLockInfo*>(this, &UnLockMgr::OnUnLockInfoChange));
    m_OnChangeEvent.Invoke();
    LumoFrameWork::EventManager::GameUnlockEvent.BroadCastEvent(info);
}

void UnLockMgr::OnSelfUnLockButPreNotUnlock(UnLockInfo* info)
{
    if (info == nullptr || !m_NetUnlock) return;
    std::vector<std::int32_t>& pending = m_NetUnlock->selftUnLockButPreNotUnlockIds;
    // The condition can be met again while the prerequisite is still locked, so the id is kept
    // once. PreUnLockInfoChange looks for it here when the prerequisite opens.
    if (std::find(pending.begin(), pending.end(), info->Id()) == pending.end()) pending.push_back(info->Id());
}

void UnLockMgr::Patch(const IMainTaskMgr& mainTaskMgr)
{
    // Collected first: opening removes infos from the list being walked.
    std::vector<UnLockInfo*> collected;
    for (UnLockInfo* info : m_AllUnLockInfos)
        if (info->TaskType == GameEnum::TaskType::FinishMainTaskCount1026 &&
            mainTaskMgr.IsTaskFinished(info->Table->UnlockConditionId))
            collected.push_back(info);
    OpenCaughtUp(collected);
}

void UnLockMgr::Patch(std::int32_t MaxId)
{
    std::vector<UnLockInfo*> collected;
    // The prerequisite is not consulted. With MaxId 20, rows of this type with condition ids 5 and
    // 20 are collected and one with 21 stays locked.
    for (UnLockInfo* info : m_AllUnLockInfos)
        if (info->TaskType == GameEnum::TaskType::ChallengeLevel1002 &&
            info->Table->UnlockConditionId <= MaxId)
            collected.push_back(info);
    OpenCaughtUp(collected);
}

void UnLockMgr::OpenCaughtUp(const std::vector<UnLockInfo*>& infos)
{
    for (UnLockInfo* info : infos)
    {
        // Recorded and announced without the info's own change event (its listeners load after
        // the catch-up). The flag is set all the same: the announcement's receivers (the slots)
        // check it, and a dependent whose event comes later sees its prerequisite open.
        info->UnLock = true;
        OnUnLockInfoChange(info);
    }
}

void UnLockMgr::WhiteUnLockAll()
{
    if (!LumoFrameWork::GameConfig::IsWhiteTicket) return;
    // Walks a copy because an Update that opens an info erases it from m_AllUnLockInfos.
    const std::vector<UnLockInfo*> copy = m_AllUnLockInfos;
    // Table order does not matter. If A depends on B and comes first, its Update only marks it
    // pending; B's Update then opens B, whose change event opens A. An info already opened through
    // such a chain ignores its own Update.
    for (UnLockInfo* info : copy)
        info->Update(info->Table->UnlockConditionId);
}

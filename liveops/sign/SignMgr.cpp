#include "liveops/sign/SignMgr.h"

#include "core/GameEnum.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/save/SavePass.h"
#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "engine/core/StoredTime.h"
#include "player/UnLockInfo.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/RewardTable.h"
#include "tables/rows/SignTable.h"

#include <algorithm>
#include <limits>

namespace
{

std::int32_t StampForward(std::int32_t stored)
{
    return engine::ToUnix32(engine::StoredTime::Forward(stored, LumoFrameWork::Timer::GetNowUnix()));
}

} // namespace

SignMgr::SignMgr() = default;

SignMgr::~SignMgr() = default;

void SignMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(saveMgr);
    injector.Member(tableManager);
    injector.Member(userMgr);
    injector.Member(unLockMgr);
}

std::string SignMgr::RedPointKey(std::int32_t signId)
{
    return "Game.Sign.Item" + std::to_string(signId - FirstSignId);
}

void SignMgr::InitNetData(engine::Action<> callBack)
{
    // Without them no day is built; the loading sequence goes on.
    if (!Injection::HasRequiredServices("SignMgr",
                                        {{"SaveMgr", saveMgr},
                                         {"TableManager", tableManager},
                                         {"UserMgr", userMgr},
                                         {"UnLockMgr", unLockMgr}},
                                        callBack))
        return;
    LoadNetRecord<NetSign>(saveMgr, GameEnum::NetType::SignMgr,
                           [this, callBack](NetSign& record)
                           {
                               m_NetSign = std::move(record);
                               BuildDays();
                               WhenInited(unLockMgr, [this, callBack] { Init(callBack); });
                           });
}

void SignMgr::BuildDays()
{
    NetSign& record = *m_NetSign;
    m_AllSignInfos.clear();
    const TableRows<SignTable> rows = tableManager->GetTables<SignTable>();
    if (record.CurSignId == 0)
    {
        record.Infos.clear();
        if (rows)
            for (const SignTable* row : *rows)
                record.Infos.push_back(NetSignInfo{.SignId = row->Id});
        if (record.Infos.empty()) engine::Log::Failure("SignTable has no row; no day can open");
    }
    // Every entry is in place before the days point at them.
    for (NetSignInfo& entry : record.Infos)
    {
        const SignTable* row = tableManager->GetTableById<SignTable>(entry.SignId);
        if (row == nullptr)
        {
            engine::Log::Failure("NetSign entry " + std::to_string(entry.SignId) +
                                 " has no SignTable row; kept, never shown or signed");
            continue;
        }
        const RewardTable* reward = tableManager->GetTableById<RewardTable>(row->RewardId);
        if (reward == nullptr)
            engine::Log::Failure("SignTable row " + std::to_string(row->Id) + " RewardId " +
                                 std::to_string(row->RewardId) + " has no RewardTable row");
        const ArtResourceTable* art =
            reward != nullptr ? tableManager->GetTableById<ArtResourceTable>(reward->ResId) : nullptr;
        const std::int32_t rewardType = userMgr->GetRewardType(row->RewardId);
        auto info = std::make_unique<SignInfo>(row, reward, art, &entry, rewardType);
        info->Update(record.CurSignId);
        m_AllSignInfos.push_back(std::move(info));
    }
}

void SignMgr::Init(const engine::Action<>& callBack)
{
    if (m_InitRun || !m_NetSign) return;
    m_InitRun = true;
    CheckUnLock();
    m_Connections.push_back(LumoFrameWork::EventManager::OnLinePassDayEvent.Connect(
        m_Lifetime.Bind(this, &SignMgr::UpdateNextSign)));
    FinishInit(callBack);
}

void SignMgr::CheckUnLock()
{
    m_NetSign->UnLock = m_UnLockGate.Watch(unLockMgr, unLockId, "the sign-in days",
                                           m_Lifetime.Bind(this, &SignMgr::OnUnLockInfoChange));
    if (m_NetSign->UnLock) UpdateNextSign();
}

void SignMgr::OnUnLockInfoChange()
{
    if (!m_NetSign) return;
    m_NetSign->UnLock = true;
    UpdateNextSign();
    OnChangeEvent.Invoke();
}

NetSignInfo* SignMgr::Entry(std::int32_t signId)
{
    for (NetSignInfo& entry : m_NetSign->Infos)
        if (entry.SignId == signId) return &entry;
    return nullptr;
}

void SignMgr::UpdateNextSign()
{
    // Days open only while unlocked: a new date before the unlock must not open the first day.
    if (!m_NetSign || !m_NetSign->UnLock) return;
    NetSign& record = *m_NetSign;
    // Not before a later local date than the last sign's (a clock set back opens nothing).
    if (LumoFrameWork::Timer::IsOverTime(static_cast<std::int64_t>(record.LastSignTime)) <= 0) return;
    if (record.CurSignId == 0)
    {
        if (record.Infos.empty()) return;
        record.CurSignId = record.Infos.front().SignId;
    }
    else if (const NetSignInfo* entry = Entry(record.CurSignId); entry != nullptr && entry->Signed)
        ++record.CurSignId;
    // The day opened on this date: the stamp says so, whatever the clock does before its sign.
    record.LastSignTime = StampForward(record.LastSignTime);
    // A day whose row is gone can never be signed: step past it rather than stop for good.
    for (const NetSignInfo* entry = Entry(record.CurSignId);
         entry != nullptr && GetInfo(record.CurSignId) == nullptr; entry = Entry(record.CurSignId))
        ++record.CurSignId;
    RefreshCanSign();
    if (const SignInfo* open = GetInfo(record.CurSignId); open != nullptr && !open->Signed())
        LumoFrameWork::EventManager::RedPointChangeEvent.BroadCastEvent(RedPointKey(open->Id()), 1);
    OnChangeEvent.Invoke();
}

void SignMgr::RefreshCanSign()
{
    for (const auto& info : m_AllSignInfos)
        info->Update(m_NetSign->CurSignId);
}

SignInfo* SignMgr::GetInfo(std::int32_t signId) const
{
    for (const auto& info : m_AllSignInfos)
        if (info->Id() == signId) return info.get();
    return nullptr;
}

bool SignMgr::Sign(std::int32_t signId)
{
    if (!m_NetSign || !m_NetSign->UnLock || signId != m_NetSign->CurSignId) return false;
    SignInfo* day = GetInfo(signId);
    if (day == nullptr || day->Signed()) return false;
    // The signed day and its reward reach the disk in one pass, whatever saves on the way.
    const LumoFrameWork::SavePass pass(saveMgr);
    day->Sign();
    // Signed while the clock is behind the day's opening: the later stamp stays, so setting the
    // clock right opens no second day on the same date.
    m_NetSign->LastSignTime = StampForward(m_NetSign->LastSignTime);
    RefreshCanSign();
    userMgr->AddReward(day->Table->RewardId, day->Table->RewardNum, true);
    // One signed day per event: the diary's sign task counts events, and a counting task given
    // the day's list position would count nothing for the first day.
    userMgr->DispatchTaskEvent(GameEnum::TaskType::FinishSign1027, 1);
    // What was earned is kept at once, not at the next save tick.
    SaveNetData();
    userMgr->SaveNetData();
    OnChangeEvent.Invoke();
    LumoFrameWork::EventManager::RedPointChangeEvent.BroadCastEvent(RedPointKey(signId), 0);
    return true;
}

void SignMgr::SaveNetData()
{
    if (!m_NetSign || !Inited()) return;
    SaveNetRecord(saveMgr, GameEnum::NetType::SignMgr, *m_NetSign);
}

void SignMgr::Dispose()
{
    m_Lifetime.Expire();
    m_Connections.clear();
    m_UnLockGate.Dispose();
    OnChangeEvent.Clear();
    m_AllSignInfos.clear();
    m_NetSign.reset();
}

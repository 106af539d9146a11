/*
 * Runs the research tree on top of its saved record, from building the nodes to timing and
 * finishing a research. InitNetData loads the record, waits for the unlock manager, then builds
 * the nodes and connects the tick and currency signals; m_Built marks that point and gates saving
 * and paying. StartResearch stores an absolute finish time, ads move it earlier, and the tick or
 * GetGemReward ends the research through Finish. Nodes point into the record's ResearchInfos, so
 * that list must not grow or be replaced while they live.
 */
#include "player/ResearchMgr.h"

#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/save/SaveMgr.h"
#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "player/DayReset.h"
#include "player/ResearchInfo.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/TechTreeTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace
{

// Record times are 32-bit; arithmetic is 64-bit and lands back inside the field's range.
std::int32_t ToRecordTime(std::int64_t unix)
{
    // A time past the 32-bit range stops at its edge, 2147483647 at the top, where a plain cast
    // could turn it negative.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(unix, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

ResearchMgr::ResearchMgr() = default;

ResearchMgr::~ResearchMgr()
{
    // Dispose may already have run; a second pass finds m_Built false and leaves the UserMgr hook
    // alone.
    Dispose();
}

void ResearchMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(saveMgr);
    injector.Member(tableMgr);
    injector.Member(unLockMgr);
    injector.Member(userMgr);
    injector.Member(timer);
}

void ResearchMgr::InitNetData(engine::Action<> callBack)
{
    // Without them the tree is not built; the loading sequence goes on.
    if (!Injection::HasRequiredServices("ResearchMgr",
                                        {{"SaveMgr", saveMgr},
                                         {"TableManager", tableMgr},
                                         {"UnLockMgr", unLockMgr},
                                         {"UserMgr", userMgr},
                                         {"Timer", timer}},
                                        callBack))
        return;
    LoadNetRecord<NetResearch>(saveMgr, GameEnum::NetType::ResearchMgr,
                               [this, callBack](NetResearch& record)
                               {
                                   // Stored before the wait, because OnUnLockReady works on the
                                   // member and gives up without it.
                                   netResearch = std::move(record);
                                   // The unlock manager may answer after this manager is disposed
                                   // of, so the waiting action holds a watched handle and does
                                   // nothing once that has expired.
                                   const engine::Handle<ResearchMgr> self = m_Lifetime.Watch(this);
                                   WhenInited(unLockMgr, engine::Action<>(
                                                             [self, callBack]
                                                             {
                                                                 if (self) self->OnUnLockReady(callBack);
                                                             }));
                               });
}

void ResearchMgr::OnUnLockReady(engine::Action<> callBack)
{
    if (!netResearch) return;
    netResearch->UnLock = true;
    BuildInfos();
    // Comes after the build, so whoever waits for readiness finds the nodes in place.
    FinishInit(callBack);
}

void ResearchMgr::BuildInfos()
{
    NetResearch& record = *netResearch;
    // The selection points at one of these nodes, so it is dropped together with them.
    m_AllResearchInfos.clear();
    m_CurSelectedResearchInfo = nullptr;
    if (record.ResearchInfos.empty())
    {
        // An empty list is a fresh record: each table row gets an entry at level 0, unselected.
        const TableRows<TechTreeTable> rows = tableMgr->GetTables<TechTreeTable>();
        if (!rows) engine::Log::Failure("TechTreeTable could not be had; the research tree has no nodes");
        for (std::size_t i = 0; rows && i < rows->size(); ++i)
            record.ResearchInfos.push_back(NetResearchInfo{(*rows)[i]->Id, 0, false});
    }
    // The record's list is complete here, so the nodes may point into it.
    for (NetResearchInfo& entry : record.ResearchInfos)
    {
        const TechTreeTable* row = tableMgr->GetTableById<TechTreeTable>(entry.Id);
        if (row == nullptr)
        {
            // Kept in the record as it is, in case the row comes back.
            engine::Log::Failure("NetResearch.ResearchInfos: node " + std::to_string(entry.Id) +
                                 " has no TechTreeTable row; skipped");
            continue;
        }
        const ArtResourceTable* art = tableMgr->GetTableById<ArtResourceTable>(row->ResId);
        m_AllResearchInfos.push_back(std::make_unique<ResearchInfo>(entry, *row, art));
    }
    // A second pass, since a prerequisite may stand later in the list than the node that names it.
    // Linking also does each node's first Refresh, without which the factor sums would stay 0.
    for (const auto& info : m_AllResearchInfos)
        info->LinkConditions(m_AllResearchInfos);

    if (!m_AllResearchInfos.empty())
    {
        // Falls back to the first node. If several entries are marked the last one wins, and
        // SelectResearchInfo then unmarks the others.
        std::int32_t selected = m_AllResearchInfos.front()->Id();
        for (const auto& info : m_AllResearchInfos)
            if (info->IsSelect()) selected = info->Id();
        SelectResearchInfo(selected);
    }

    if (record.Researching && CurrentResearching() == nullptr)
    {
        // A research of a node that is gone could never finish and would block every other.
        engine::Log::Failure("NetResearch.Id: the running research " + std::to_string(record.Id) +
                             " has no node; cleared");
        ClearResearching();
    }
    if (record.AdsLimit < 0)
    {
        engine::Log::Failure("NetResearch.AdsLimit: " + std::to_string(record.AdsLimit) +
                             " is below 0; set to 0");
        record.AdsLimit = 0;
    }
    // Done before the tick is connected, so the first Update starts from a refill boundary that
    // fits the current clock.
    ClampTimes();
    m_Built = true;

    // Dropping the old connections first keeps a rebuild from ticking twice a second.
    m_Connections.clear();
    m_Connections.push_back(
        timer->OneSecondTickIgnorePauseListener.Connect(m_Lifetime.Bind(this, &ResearchMgr::Update)));
    // The hook captures a bare this, which is why Dispose has to set it back to null.
    userMgr->OnGetResearchInfosFactors = [this](GameEnum::AttType attType)
    { return GetResearchInfosFactors(attType); };
    // Sums taken before the hook was set lack the tree's share, so listeners are told to take them
    // again.
    userMgr->EmitOnFactorsChangedEvent();
    // A change in gems or mine stones alters what the player can pay, so it is passed on as a
    // change of the tree.
    const auto changed = engine::Action<double>([this](double) { RaiseChanged(); });
    m_Connections.push_back(userMgr->OnGemsChangeEvent.Connect(changed));
    m_Connections.push_back(userMgr->OnMineStoneChangeEvent.Connect(changed));
}

void ResearchMgr::SaveNetData()
{
    // Nothing is written before the nodes are built.
    if (!netResearch || !m_Built) return;
    SaveNetRecord(saveMgr, GameEnum::NetType::ResearchMgr, *netResearch);
}

void ResearchMgr::Dispose()
{
    // Handlers go first, since the tick reads the nodes freed below.
    m_Connections.clear();
    // m_Built is set only after the required services were checked, so userMgr can be used here
    // without a test of its own.
    if (m_Built) userMgr->OnGetResearchInfosFactors = nullptr;
    m_Lifetime.Expire();
    m_CurSelectedResearchInfo = nullptr;
    m_AllResearchInfos.clear();
    m_Built = false;
}

void ResearchMgr::Logout()
{
    SaveNetData();
}

ResearchInfo* ResearchMgr::GetResearchInfo(std::int32_t id) const
{
    for (const auto& info : m_AllResearchInfos)
        if (info->Id() == id) return info.get();
    return nullptr;
}

ResearchInfo* ResearchMgr::CurrentResearching() const
{
    // Null means either that nothing runs or that the saved id has no node; BuildInfos and Finish
    // tell the two apart by the Researching flag and clear the second case.
    if (!netResearch || !netResearch->Researching) return nullptr;
    return GetResearchInfo(netResearch->Id);
}

std::int32_t ResearchMgr::ResearchingId() const
{
    return netResearch ? netResearch->Id : 0;
}

bool ResearchMgr::Researching() const
{
    return netResearch && netResearch->Researching;
}

std::int32_t ResearchMgr::AdsLimit() const
{
    return netResearch ? netResearch->AdsLimit : 0;
}

std::int32_t ResearchMgr::TotalAdsLimit() const
{
    const ResearchInfo* info = CurrentResearching();
    return info != nullptr ? info->TotalAdsLimit() : 0;
}

std::int64_t ResearchMgr::RemainingTime() const
{
    const std::int64_t finished = netResearch ? netResearch->FinishedTime : 0;
    const std::int64_t left = finished - LumoFrameWork::Timer::GetNowUnix();
    // A clock behind the start shows no more than the research takes (nor charges more for it).
    const ResearchInfo* info = CurrentResearching();
    // With a 600-second research and the clock set back an hour right after the start, 4200
    // seconds are left by subtraction and 600 are returned.
    return info != nullptr ? std::min(left, ResearchDuration(*info)) : left;
}

void ResearchMgr::SelectResearchInfo(std::int32_t id)
{
    // Stays null for an unknown id, which unmarks every node and leaves nothing selected. With a
    // repeated id only the first match is marked.
    ResearchInfo* selected = nullptr;
    for (const auto& info : m_AllResearchInfos)
    {
        const bool isIt = info->Id() == id && selected == nullptr;
        info->Select(isIt);
        if (isIt) selected = info.get();
    }
    m_CurSelectedResearchInfo = selected;
    RaiseChanged();
}

bool ResearchMgr::CheckCanCost(std::int32_t id) const
{
    const ResearchInfo* info = GetResearchInfo(id);
    return info != nullptr && CanCost(info->Table->LvUpCostId, info->NextLvCost);
}

bool ResearchMgr::CanCost(std::int32_t rewardId, double cost) const
{
    // Before the build and after Dispose nothing counts as payable, and userMgr is not touched.
    return m_Built && userMgr->CanCost(rewardId, cost);
}

void ResearchMgr::Cost(std::int32_t rewardId, double cost)
{
    if (m_Built) userMgr->Cost(rewardId, cost);
}

std::int64_t ResearchMgr::ResearchDuration(const ResearchInfo& info) const
{
    // The factor is the share of time saved: 0.25 turns 3600 seconds into 2700. Fractions of a
    // second are cut off.
    const double factor = GetResearchInfosFactors(GameEnum::AttType::AddResearchTime);
    const double seconds = std::trunc((1.0 - factor) * static_cast<double>(info.NeedTime()));
    // A factor of 1 or more finishes at once rather than in the past.
    return seconds > 0.0 ? static_cast<std::int64_t>(seconds) : 0;
}

bool ResearchMgr::StartResearch(std::int32_t id)
{
    if (!netResearch || netResearch->Researching) return false;
    const ResearchInfo* info = GetResearchInfo(id);
    if (info == nullptr) return false;
    netResearch->Researching = true;
    netResearch->Id = id;
    // An absolute time lets the research go on while the game is closed; the first tick after
    // loading finishes it if it is due.
    netResearch->FinishedTime = ToRecordTime(LumoFrameWork::Timer::GetNowUnix() + ResearchDuration(*info));
    // Must follow the assignments above, because a refill takes its ad count from the running
    // node. If today's refill has been used, the ads left over carry on into this research.
    RefreshAdsLimit();
    RaiseChanged();
    return true;
}

double ResearchMgr::ImmediateCostCount() const
{
    const ResearchInfo* info = CurrentResearching();
    if (info == nullptr) return 0.0;
    // Only whole minutes are charged: 150 seconds left at 3 a minute cost 6, and less than a
    // minute costs nothing.
    const std::int64_t minutes = RemainingTime() / 60;
    // An overdue research costs nothing, it never pays the player.
    if (minutes <= 0) return 0.0;
    return static_cast<double>(info->PerMinCostNum()) * static_cast<double>(minutes);
}

bool ResearchMgr::CanImmediateCost() const
{
    const ResearchInfo* info = CurrentResearching();
    // The node test matters because ImmediateCostCount also answers 0 when nothing runs, which
    // would look like a free finish.
    return info != nullptr && CanCost(info->PerMinCostId(), ImmediateCostCount());
}

bool ResearchMgr::GetAdsReward()
{
    // Refills before the count is tested, so an ad watched just after midnight draws on the new
    // day's number even if the tick has not come yet.
    RefreshAdsLimit();
    const ResearchInfo* info = CurrentResearching();
    if (info == nullptr) return false;
    if (netResearch->AdsLimit <= 0) return false;
    --netResearch->AdsLimit;
    // The finish may land in the past: an ad worth 1800 seconds with 600 left puts it 1200 seconds
    // back. Nothing completes here; the next Update does that.
    netResearch->FinishedTime =
        ToRecordTime(static_cast<std::int64_t>(netResearch->FinishedTime) - info->AdsTransformTime());
    RaiseChanged();
    return true;
}

bool ResearchMgr::GetGemReward()
{
    if (!Researching()) return false;
    Finish();
    return true;
}

double ResearchMgr::ResearchTimeFactor() const
{
    return GetResearchInfosFactors(GameEnum::AttType::AddResearchTime);
}

double ResearchMgr::GetResearchInfosFactors(GameEnum::AttType attType) const
{
    double sum = 0.0;
    // Sums OwnFactor whatever the node's UnLock says, so levels already gained keep counting if a
    // prerequisite moves off its named level.
    for (const auto& info : m_AllResearchInfos)
        if (info->FactorAttType == attType) sum += info->OwnFactor;
    return sum;
}

void ResearchMgr::Update()
{
    if (!Researching()) return;
    // The boundary is pulled in before the refill looks at it; otherwise a clock set back by a
    // week would hold refills off for that week.
    ClampTimes();
    RefreshAdsLimit();
    // Researching is asked again because RefreshAdsLimit raises OnChangedEvent, and a listener may
    // have ended the research, which sets FinishedTime to 0.
    if (Researching() && LumoFrameWork::Timer::GetNowUnix() >= netResearch->FinishedTime) Finish();
}

void ResearchMgr::ClampTimes()
{
    if (!netResearch) return;
    NetResearch& record = *netResearch;
    // The refill boundary never lies past the next midnight; the refill itself is once per
    // date, so a clock set back refills nothing twice. The running research keeps its finish:
    // moving it would finish it early once the clock is set right.
    const std::int64_t nextReset = LumoFrameWork::Timer::GetTomorrowZeroUnix();
    // If the clock goes from the 10th back to the 3rd, a boundary at the start of the 11th moves
    // to the start of the 4th.
    if (record.AdsResetTime > nextReset) record.AdsResetTime = ToRecordTime(nextReset);
}

void ResearchMgr::RefreshAdsLimit()
{
    const ResearchInfo* info = CurrentResearching();
    // The daily number belongs to the running node, so with none running the refill waits until
    // StartResearch calls this again.
    if (info == nullptr) return;
    NetResearch& record = *netResearch;
    if (LumoFrameWork::Timer::GetNowUnix() < record.AdsResetTime) return;
    // Moved on before the date test, so even a day that gets no refill is not looked at again each
    // second.
    record.AdsResetTime = ToRecordTime(LumoFrameWork::Timer::GetTomorrowZeroUnix());
    // The boundary was pulled back after the clock went back: that date has had its refill.
    if (DayReset::TakeNewDay(record.LastResetDate, true)) record.AdsLimit = info->TotalAdsLimit();
    RaiseChanged();
}

void ResearchMgr::Finish()
{
    if (!netResearch) return;
    ResearchInfo* info = CurrentResearching();
    if (info == nullptr)
    {
        // Without a node there is no level to raise, but the running state still has to go or
        // StartResearch would keep refusing.
        ClearResearching();
        return;
    }
    // A node already at its maximum keeps its level; the research still ends.
    info->Add();
    ClearResearching();
    // Sent once the level is up and the running state is cleared, so listeners sum the new
    // OwnFactor and find no research running.
    userMgr->EmitOnFactorsChangedEvent();
    RaiseChanged();
}

void ResearchMgr::ClearResearching()
{
    // AdsLimit and the reset fields stay, as they count by day and not by research.
    netResearch->Researching = false;
    netResearch->Id = 0;
    netResearch->FinishedTime = 0;
}

void ResearchMgr::RaiseChanged()
{
    OnChangedEvent.Invoke();
}

/*
 * Loads the blessing record, opens the feature through its unlock, and turns watched ads into
 * timed buffs and a standing tier bonus. Loading leads through the unlock manager's readiness to
 * Init, and StartAction runs either there or later from the unlock handler. It builds one
 * BlessingInfo per saved entry and subscribes to ad successes. Each info points into the record's
 * entry list, so that list must not be resized or replaced while infos exist. Their change signals
 * are passed on through OnChangeEvent.
 */
#include "player/BlessingMgr.h"

#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "player/DayReset.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/AdsLvUpTable.h"
#include "tables/rows/BlessingTable.h"

#include <algorithm>
#include <limits>
#include <string>

BlessingMgr::BlessingMgr() = default;

BlessingMgr::~BlessingMgr() = default;

void BlessingMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(saveMgr);
    injector.Member(unLockMgr);
    injector.Member(tableManager);
    injector.Member(_userMgr);
    injector.Member(timer);
}

void BlessingMgr::InitNetData(engine::Action<> callBack)
{
    // Without them the blessings stay unloaded; the loading sequence goes on.
    if (!Injection::HasRequiredServices("BlessingMgr",
                                        {{"SaveMgr", saveMgr},
                                         {"UnLockMgr", unLockMgr},
                                         {"TableManager", tableManager},
                                         {"UserMgr", _userMgr},
                                         {"Timer", timer}},
                                        callBack))
        return;
    LoadNetRecord<NetBlessingData>(saveMgr, GameEnum::NetType::BlessingMgr,
                                   [this, callBack](NetBlessingData& record)
                                   {
                                       netBlessingData = std::move(record);
                                       // Runs before the infos exist, so they start from daily
                                       // counts that are already reset.
                                       CheckNewDay();
                                       m_Connections.push_back(
                                           LumoFrameWork::EventManager::OnLinePassDayEvent.Connect(
                                               m_Lifetime.Bind(this, &BlessingMgr::CheckNewDay)));
                                       const engine::Action<> init = [this, callBack]
                                       {
                                           Init();
                                           FinishInit(callBack);
                                       };
                                       // The unlock state can be asked for only once its manager
                                       // is ready, so both Init and the finishing callback wait
                                       // for it.
                                       WhenInited(unLockMgr, init);
                                   });
}

void BlessingMgr::Init()
{
    // A repeated call must not watch the unlock a second time.
    if (m_InitRun) return;
    m_InitRun = true;
    InitUnlock();
}

void BlessingMgr::InitUnlock()
{
    // The gate's answer replaces the saved flag. If it is still closed, UnLock is called when it
    // opens.
    netBlessingData->UnLock =
        m_UnLockGate.Watch(unLockMgr, unLockId, "the blessings", m_Lifetime.Bind(this, &BlessingMgr::UnLock));
    if (netBlessingData->UnLock) StartAction();
}

void BlessingMgr::UnLock()
{
    if (!netBlessingData) return;
    // The gate has done its work; dropping it first keeps it from firing again.
    m_UnLockGate.Dispose();
    netBlessingData->UnLock = true;
    StartAction();
    OnChangeEvent.Invoke();
}

void BlessingMgr::StartAction()
{
    // Once per run: a second opening must not double the blessings or count each ad twice.
    if (m_Started || !netBlessingData) return;
    m_Started = true;
    NetBlessingData& record = *netBlessingData;
    const TableRows<BlessingTable> rows = tableManager->GetTables<BlessingTable>();
    if (!rows) engine::Log::Failure("BlessingTable could not be had; no blessing can be taken");
    // Only an empty list is filled from the table; a saved one keeps its entries and counts.
    if (record.NetBlessingInfos.empty() && rows)
        for (const BlessingTable* row : *rows)
            record.NetBlessingInfos.push_back(NetBlessingInfo{.Id = row->Id});
    // The entries are all in place before the infos point at them.
    for (NetBlessingInfo& entry : record.NetBlessingInfos)
    {
        const BlessingTable* row = tableManager->GetTableById<BlessingTable>(entry.Id);
        if (row == nullptr)
            engine::Log::Failure("NetBlessingData entry " + std::to_string(entry.Id) +
                                 " has no BlessingTable row; kept unchanged, never refreshed");
        AddBlessInfo(&entry, row);
    }

    const TableRows<AdsLvUpTable> tiers = tableManager->GetTables<AdsLvUpTable>();
    if (tiers) m_AdsLvUpTables = *tiers;
    if (m_AdsLvUpTables.empty())
        engine::Log::Failure("AdsLvUpTable has no tier; the total ads grant no bonus");
    // The tier is worked out again from the total, so a changed table takes effect over the saved
    // VipId.
    record.VipId = Recalculate(record.AdTotalCount);
    CurAdsCount = GetCurrentAdsCount(record.AdTotalCount);
    // Connected only now, which is why ads watched before the unlock add nothing to the total.
    m_Connections.push_back(LumoFrameWork::EventManager::PlayAdSuccessEvent.Connect(
        m_Lifetime.Bind(this, &BlessingMgr::OnPlayAdSuccess)));
    // 0 means no tier was found. With an empty table the start id matches nothing either, and no
    // bonus is written.
    RefreshAdTable(record.VipId != 0 ? record.VipId : adLvStartId);
}

void BlessingMgr::AddBlessInfo(NetBlessingInfo* entry, const BlessingTable* row)
{
    // Held by pointer because the info hands its own address to the timer's tick and must not
    // move.
    auto info = std::make_unique<BlessingInfo>(entry, row, _userMgr, timer);
    // Subscribed after construction, so the refresh in the constructor does not raise this
    // manager's signal for each blessing.
    info->OnChangeEvent.Add(m_Lifetime.Bind(this, &BlessingMgr::OnBlessInfoChange));
    m_BlessingInfos.push_back(std::move(info));
}

void BlessingMgr::OnBlessInfoChange()
{
    OnChangeEvent.Invoke();
}

// The pointer stays owned by this manager and is valid until Dispose. An entry without a row is
// found too, but its CanAd is false.
BlessingInfo* BlessingMgr::GetInfo(std::int32_t id) const
{
    for (const auto& info : m_BlessingInfos)
        if (info->Id() == id) return info.get();
    return nullptr;
}

void BlessingMgr::TakeByAd(std::int32_t id)
{
    // The day may have turned without the running day-change event (the clock moved on).
    CheckNewDay();
    BlessingInfo* info = GetInfo(id);
    // An unknown id or a used-up daily limit is passed over silently. The day check has to come
    // first, or yesterday's full count would refuse today's ad.
    if (info != nullptr && info->CanAd()) info->CurDayUseAdOneTimes();
}

void BlessingMgr::CheckNewDay()
{
    if (!netBlessingData) return;
    if (!DayReset::TakeNewDay(netBlessingData->LastResetDate, _userMgr->CurLoginIsPassDay())) return;
    bool changed = false;
    for (NetBlessingInfo& entry : netBlessingData->NetBlessingInfos)
    {
        changed = changed || entry.CuDayUsedAdCount != 0;
        // The infos read this count through their entry pointer, so they need no refresh.
        entry.CuDayUsedAdCount = 0;
    }
    // Raised once after the loop, and only if some count was not already 0.
    if (changed) OnChangeEvent.Invoke();
}

std::int32_t BlessingMgr::TierIndex(std::int32_t total) const
{
    // The first tier above the total is taken, which is right only while rows come in rising
    // TotalAdsNum order. With tiers at 10 and 30, a total of 9 gives index 0 and a total of 10
    // gives index 1.
    for (std::size_t i = 0; i < m_AdsLvUpTables.size(); ++i)
        if (m_AdsLvUpTables[i]->TotalAdsNum > total) return static_cast<std::int32_t>(i);
    // Every tier reached: the last tier holds. Falling back to the first tier would take the
    // most loyal players' bonus away for watching more ads.
    return static_cast<std::int32_t>(m_AdsLvUpTables.size()) - 1;
}

std::int32_t BlessingMgr::Recalculate(std::int32_t total) const
{
    const std::int32_t k = TierIndex(total);
    return k >= 0 ? m_AdsLvUpTables[static_cast<std::size_t>(k)]->Id : 0;
}

std::int32_t BlessingMgr::GetCurrentAdsCount(std::int32_t total) const
{
    const std::int32_t k = TierIndex(total);
    if (k < 0) return 0;
    const AdsLvUpTable& tier = *m_AdsLvUpTables[static_cast<std::size_t>(k)];
    // A tier begins where the previous one ends. With tiers at 10 and 30, a total of 12 counts 2,
    // and a total of 35 counts the full 20.
    const std::int64_t before = k == 0 ? 0 : m_AdsLvUpTables[static_cast<std::size_t>(k - 1)]->TotalAdsNum;
    // On the last tier the count stops at its full span.
    const std::int64_t within = std::min<std::int64_t>(total, tier.TotalAdsNum) - before;
    return static_cast<std::int32_t>(std::max<std::int64_t>(within, 0));
}

void BlessingMgr::RefreshAdTable(std::int32_t id)
{
    // Cleared first, so an unknown id leaves no current tier; the slots and the saved VipId then
    // stay untouched.
    m_CurAdsLvUpTable = nullptr;
    for (const AdsLvUpTable* tier : m_AdsLvUpTables)
        if (tier->Id == id)
        {
            m_CurAdsLvUpTable = tier;
            break;
        }
    if (m_CurAdsLvUpTable == nullptr) return;
    netBlessingData->VipId = m_CurAdsLvUpTable->Id;
    const AdsLvUpTable& tier = *m_CurAdsLvUpTable;
    // One tier feeds two attributes under the same system slot.
    _userMgr->SetOtherSystemNormalFactors(GameEnum::OtherSystemFactor::BlessingTotalAD,
                                          static_cast<GameEnum::AttType>(tier.AttributionType1),
                                          static_cast<double>(tier.Value1Percent), true);
    _userMgr->SetOtherSystemNormalFactors(GameEnum::OtherSystemFactor::BlessingTotalAD,
                                          static_cast<GameEnum::AttType>(tier.AttributionType2),
                                          static_cast<double>(tier.Value2Percent), true);
    OnTotalAdChangeEvent.Invoke();
}

void BlessingMgr::OnPlayAdSuccess()
{
    if (!netBlessingData) return;
    NetBlessingData& record = *netBlessingData;
    // The total stops at the largest value instead of overflowing.
    if (record.AdTotalCount < std::numeric_limits<std::int32_t>::max()) ++record.AdTotalCount;
    ++CurAdsCount;
    // Without a tier (an empty tier table) there is nothing to compare with: only the count
    // goes on.
    if (m_CurAdsLvUpTable != nullptr && record.AdTotalCount >= m_CurAdsLvUpTable->TotalAdsNum)
    {
        record.VipId = Recalculate(record.AdTotalCount);
        // Replaces the simple increment above: reaching 10 with tiers at 10 and 30 restarts the
        // count at 0. On the last tier this branch runs for every ad and holds the count at its
        // full span.
        CurAdsCount = GetCurrentAdsCount(record.AdTotalCount);
        RefreshAdTable(record.VipId);
        // RefreshAdTable has already raised the signal, so going on would raise it twice.
        return;
    }
    OnTotalAdChangeEvent.Invoke();
}

void BlessingMgr::SaveNetData()
{
    // Nothing is written before the record has loaded and the manager is ready.
    if (!netBlessingData || !Inited()) return;
    SaveNetRecord(saveMgr, GameEnum::NetType::BlessingMgr, *netBlessingData);
}

void BlessingMgr::Dispose()
{
    // Without the record nothing reaches the services any more.
    m_Lifetime.Expire();
    m_Connections.clear();
    m_UnLockGate.Dispose();
    OnChangeEvent.Clear();
    // The infos hold pointers into the record's entries, so they go before the record does.
    m_BlessingInfos.clear();
    m_AdsLvUpTables.clear();
    m_CurAdsLvUpTable = nullptr;
    // An empty record also makes the handlers, the day check and saving return early.
    netBlessingData.reset();
}

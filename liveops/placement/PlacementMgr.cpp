/*
 * Accrues idle coins and items from the time since the last collection, in two parallel tracks:
 * the plain reward and the extra one. Loading runs in a chain: the record, then the unlock
 * manager, then the map, then InitReward, which reads the tables and starts the minute task.
 * StartTick and OneMinuteTick recompute the amounts from the stored times and the current drop
 * count, and Take or TakeExtra pays them, moves the stored time on and saves. The record stays
 * empty until it is loaded and again after Dispose, and most entry points return early then.
 */
#include "liveops/placement/PlacementMgr.h"

#include "core/GameEnum.h"
#include "core/helpers/ToolsRandom.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/save/SavePass.h"
#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "engine/core/StoredTime.h"
#include "liveops/ICurWaveDrops.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/PlacementTable.h"
#include "tables/rules/GameHelperTables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{

// Clamped before narrowing: a clock before the epoch gives 0, and one past 2147483647 stays at
// that value instead of wrapping.
std::int32_t NowSeconds()
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(LumoFrameWork::Timer::GetNowUnix(), 0,
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t Later(std::int32_t stored)
{
    return engine::ToUnix32(engine::StoredTime::Forward(stored, LumoFrameWork::Timer::GetNowUnix()));
}

// Stops at the largest value, since overflowing a signed integer is undefined.
void CountOne(std::int32_t& counter)
{
    if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}

} // namespace

PlacementMgr::PlacementMgr() = default;

PlacementMgr::~PlacementMgr() = default;

void PlacementMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(saveMgr);
    injector.Member(timer);
    injector.Member(tableMgr);
    injector.Member(userMgr);
    injector.Member(unLockMgr);
}

void PlacementMgr::InitNetData(engine::Action<> callBack)
{
    // Without them no idle reward accrues; the loading sequence goes on.
    if (!Injection::HasRequiredServices("PlacementMgr",
                                        {{"SaveMgr", saveMgr},
                                         {"Timer", timer},
                                         {"TableManager", tableMgr},
                                         {"UserMgr", userMgr},
                                         {"UnLockMgr", unLockMgr}},
                                        callBack))
        return;
    LoadNetRecord<NetPlacementData>(saveMgr, GameEnum::NetType::PlacementMgr,
                                    [this, callBack](NetPlacementData& record)
                                    {
                                        // The record is copied into the manager, so later changes
                                        // reach the save through SaveNetData and not through this
                                        // reference.
                                        netPlacementData = record;
                                        WhenInited(unLockMgr, [this, callBack] { Init(callBack); });
                                    });
}

// Runs its body once. The unlock state is read before InitReward because StartTick does nothing
// while UnLock is false. With a map handler the reward waits for it, as the coin rate comes from
// the map.
void PlacementMgr::Init(const engine::Action<>& callBack)
{
    if (m_InitRun || !netPlacementData) return;
    m_InitRun = true;
    InitUnlock();
    LumoFrameWork::INetHandler* map = mapMgr != nullptr ? mapMgr->MapHandler() : nullptr;
    if (mapMgr == nullptr) engine::Log::Failure("no map; the idle coin rate stays 0");
    if (map == nullptr)
    {
        InitReward(callBack);
        return;
    }
    WhenInited(map, [this, callBack] { InitReward(callBack); });
}

// Stores the state the gate reports now and leaves the saved times alone; they are set anew only
// when OnUnLockInfoChange fires.
void PlacementMgr::InitUnlock()
{
    netPlacementData->UnLock = m_UnLockGate.Watch(unLockMgr, unLockId, "the idle rewards",
                                                  m_Lifetime.Bind(this, &PlacementMgr::OnUnLockInfoChange));
}

void PlacementMgr::OnUnLockInfoChange()
{
    if (netPlacementData) UnLock();
}

// Both times start at now, so the time spent locked earns nothing. UnLock must be true before
// StartTick, which tests it. If the tables are not read yet, StartTick returns and InitReward
// starts the task later.
void PlacementMgr::UnLock()
{
    const std::int32_t now = NowSeconds();
    netPlacementData->LastPlaceRewardTime = now;
    netPlacementData->ExtraPlaceRewardTime = now;
    netPlacementData->UnLock = true;
    StartTick();
    OnChangeEvent.Invoke();
}

void PlacementMgr::InitReward(const engine::Action<>& callBack)
{
    m_ShowIcon = false;
    // The rate and the table rows must be in place before StartTick, which computes the amounts
    // straight away.
    RefreshCurMonsterDropCount();
    placeTable = tableMgr->GetTableById<PlacementTable>(FixedRows::PlacementNormal);
    extraTable = tableMgr->GetTableById<PlacementTable>(FixedRows::PlacementExtra);
    if (placeTable == nullptr)
        engine::Log::Failure("PlacementTable has no row " + std::to_string(FixedRows::PlacementNormal) +
                             "; no idle reward accrues");
    if (extraTable == nullptr)
        engine::Log::Failure("PlacementTable has no row " + std::to_string(FixedRows::PlacementExtra) +
                             "; no extra reward accrues");
    m_RewardCoinId = placeTable != nullptr ? placeTable->RewardId : 0;
    StartTick();
    FinishInit(callBack);
}

void PlacementMgr::RefreshCurMonsterDropCount()
{
    if (mapMgr == nullptr) return;
    // An empty result keeps the last known rate.
    if (const std::optional<double> drops = mapMgr->CurWaveFirstDropCount()) rewardCount = *drops;
}

// RefreshPlaceCoin must come before RefreshPlaceRewardInfos, which rolls items for the minutes it
// stores. The extra track works out its own minutes.
void PlacementMgr::StartTick()
{
    if (!netPlacementData || !netPlacementData->UnLock || placeTable == nullptr) return;
    // One minute task, whichever of the unlock and the load starts it.
    const engine::Action<> tick = m_Lifetime.Bind(this, &PlacementMgr::OneMinuteTick);
    timer->RemoveAllTask(tick);
    timer->AddTask(MinuteSeconds, true, tick, false, true);
    m_TickStarted = true;
    RefreshPlaceCoin();
    RefreshExtraCoin();
    RefreshPlaceRewardInfos();
    RefreshExtraRewardInfos();
}

std::int32_t PlacementMgr::GetPassMinutes(std::int32_t lastRewardTime, const PlacementTable& table)
{
    // A clock behind the last collection lets no time pass.
    const std::int64_t passed =
        engine::StoredTime::Elapsed(lastRewardTime, LumoFrameWork::Timer::GetNowUnix());
    // Rounds up, so a minute that has begun counts in full: 0 seconds give 0, 1 second gives 1, 60
    // give 1 and 61 give 2. The cap below is applied before narrowing, and a negative MaxTimeLimit
    // counts as 0.
    const std::int64_t minutes = (passed + 59) / 60;
    return static_cast<std::int32_t>(std::min<std::int64_t>(minutes, std::max(table.MaxTimeLimit, 0)));
}

void PlacementMgr::RefreshPlaceCoin()
{
    if (!netPlacementData || placeTable == nullptr) return;
    const std::int32_t minutes = GetPassMinutes(netPlacementData->LastPlaceRewardTime, *placeTable);
    m_PlaceRewardCollectTime = minutes;
    // The percent column is used as a plain factor. A drop count of 100 and a factor of 0.5 give
    // 50 a minute, so 90 seconds, counted as 2 minutes, give 100 coins.
    m_PlaceRewardSpeed = rewardCount * placeTable->OutputFrequencyPercent;
    placeRewardCoin = m_PlaceRewardSpeed * minutes;
    const std::int64_t passed = LumoFrameWork::Timer::GetNowUnix() - netPlacementData->LastPlaceRewardTime;
    // Compares raw seconds, not the rounded minutes: with an IntervalTime of 5 the icon waits for
    // 300 seconds, although the minutes already read 5 after 241.
    m_ShowIcon = passed >= static_cast<std::int64_t>(placeTable->IntervalTime) * 60;
}

void PlacementMgr::RefreshExtraCoin()
{
    if (!netPlacementData || extraTable == nullptr) return;
    const std::int32_t minutes = GetPassMinutes(netPlacementData->ExtraPlaceRewardTime, *extraTable);
    // Uses the rounded minutes, so an IntervalTime of 30 is reached after 1741 seconds. The
    // minutes are capped by MaxTimeLimit, so a cap below IntervalTime would keep the extra from
    // becoming ready.
    const bool ready = minutes >= extraTable->IntervalTime;
    if (m_ExtraCanTake != ready) SetExtraCanTake(ready);
    if (ready)
        RefreshExtraRewardInfos();
    else
        SetExtraTakeRemainTime(extraTable->IntervalTime - minutes);
    extraRewardCoin = rewardCount * minutes * extraTable->OutputFrequencyPercent;
}

// Rolls one item per started TimeInterval and hands the raw lines, repeats included and each with
// a count of 1, to HandleRewardListNoRepeat. The stage picks the pool: above MonsterRefreshId it
// is EquipmentRewardId, otherwise PreEquipmentRewardId.
std::vector<RewardInfo> PlacementMgr::GetRewardInfos(std::int32_t passMinutes,
                                                     const PlacementTable& table) const
{
    std::vector<RewardInfo> items;
    if (table.TimeInterval <= 0)
    {
        engine::Log::Failure("PlacementTable row " + std::to_string(table.Id) + " TimeInterval " +
                             std::to_string(table.TimeInterval) + " is not above 0; no item is rolled");
        return items;
    }
    // Rounds up: 25 minutes with an interval of 10 give (25 + 9) / 10 = 3 rolls.
    const std::int32_t rolls = (std::max(passMinutes, 0) + table.TimeInterval - 1) / table.TimeInterval;
    const std::int32_t stage = mapMgr != nullptr ? mapMgr->CurMapStageId() : 0;
    const bool rich = stage > table.MonsterRefreshId;
    const std::vector<std::int32_t>& pool = rich ? table.EquipmentRewardId : table.PreEquipmentRewardId;
    if (pool.empty())
    {
        engine::Log::Failure("PlacementTable row " + std::to_string(table.Id) + " " +
                             (rich ? "EquipmentRewardId" : "PreEquipmentRewardId") +
                             " is empty; no item is rolled");
        return items;
    }
    const auto line = [this](std::int32_t id)
    {
        RewardInfo info(id, tableMgr);
        info.SetCount(1.0);
        return info;
    };
    // The later pool's first entry comes on top of the rolls and counts as a kind from the start.
    if (rich) items.push_back(line(pool.front()));
    std::vector<std::int32_t> distinct;
    for (const RewardInfo& item : items)
        distinct.push_back(item.RewardId);
    const auto size = static_cast<std::int32_t>(pool.size());
    for (std::int32_t i = 0; i < rolls; ++i)
    {
        std::int32_t id =
            pool[static_cast<std::size_t>(std::clamp(Tools::RandomInt(0, size, false), 0, size - 1))];
        const auto kinds = static_cast<std::int32_t>(distinct.size());
        // Once NumLimit rolls are done and that many kinds are there, further rolls repeat a kind
        // already drawn. With a limit of 3, the first 3 rolls are free, so the rich pool can reach
        // 4 kinds with its fixed first item. The test on kinds keeps a limit of 0 from indexing an
        // empty list.
        if (i >= table.NumLimit && kinds >= table.NumLimit && kinds > 0)
            id = distinct[static_cast<std::size_t>(
                std::clamp(Tools::RandomInt(0, kinds, false), 0, kinds - 1))];
        if (std::find(distinct.begin(), distinct.end(), id) == distinct.end()) distinct.push_back(id);
        items.push_back(line(id));
    }
    return GameHelper::HandleRewardListNoRepeat(items);
}

void PlacementMgr::RefreshPlaceRewardInfos()
{
    if (placeTable == nullptr) return;
    m_PlaceRewardInfos = GetRewardInfos(m_PlaceRewardCollectTime, *placeTable);
}

void PlacementMgr::RefreshExtraRewardInfos()
{
    if (!netPlacementData || extraTable == nullptr) return;
    m_ExtraRewardInfos =
        GetRewardInfos(GetPassMinutes(netPlacementData->ExtraPlaceRewardTime, *extraTable), *extraTable);
}

// The drop count is read first because both coin amounts are products of it.
void PlacementMgr::OneMinuteTick()
{
    if (!netPlacementData || placeTable == nullptr) return;
    RefreshCurMonsterDropCount();
    RefreshPlaceCoin();
    if (!m_ShowIcon)
    {
        // While the elapsed time keeps the icon hidden, ticks are counted instead; with an
        // IntervalTime of 5, the fifth such tick shows it and rolls the items.
        ++showTickCount;
        if (showTickCount >= placeTable->IntervalTime)
        {
            m_ShowIcon = true;
            showTickCount = 0;
            RefreshPlaceRewardInfos();
        }
    }
    RefreshExtraCoin();
    OnChangeEvent.Invoke();
}

void PlacementMgr::SetExtraCanTake(bool value)
{
    m_ExtraCanTake = value;
    OnChangeEvent.Invoke();
}

void PlacementMgr::SetExtraTakeRemainTime(std::int32_t value)
{
    m_ExtraTakeRemainTime = value;
    OnChangeEvent.Invoke();
}

double PlacementMgr::HungUpFactor()
{
    // Not started (a service was missing): no factor to read.
    return netPlacementData ? userMgr->GetAllFactors(GameEnum::AttType::AddHungUpReward) : 1.0;
}

// The factor is applied on reading and not stored, so a changed bonus counts at once for coins
// already accrued.
double PlacementMgr::PlaceRewardCoin()
{
    return placeRewardCoin * HungUpFactor();
}

double PlacementMgr::ExtraRewardCoin()
{
    return extraRewardCoin * HungUpFactor();
}

// The user record holds what was credited and this one the moved collection time. Keeping just the
// first would let the same time pay again after a restart.
void PlacementMgr::SaveEarned()
{
    const LumoFrameWork::SavePass pass(saveMgr);
    userMgr->SaveNetData();
    SaveNetData();
}

void PlacementMgr::Take()
{
    if (!netPlacementData || !netPlacementData->UnLock || placeTable == nullptr) return;
    // Taken while the clock is behind: the stored time stays, so the set-back gap never pays.
    netPlacementData->LastPlaceRewardTime = Later(netPlacementData->LastPlaceRewardTime);
    CountOne(netPlacementData->freeCount);
    userMgr->AddReward(&m_PlaceRewardInfos);
    // PlaceRewardCoin reads placeRewardCoin, so the payment has to come before the reset below.
    userMgr->AddReward(placeTable->RewardId, PlaceRewardCoin(), true);
    // Credited and kept now: the screen and the coin fly-in only show it.
    SaveEarned();
    m_ShowIcon = false;
    placeRewardCoin = 0.0;
    m_PlaceRewardInfos.clear();
    m_PlaceRewardCollectTime = 0;
    showTickCount = 0;
    OnChangeEvent.Invoke();
}

void PlacementMgr::TakeExtra()
{
    // m_ExtraCanTake is cleared at the end, so a second call pays nothing until RefreshExtraCoin
    // finds the interval reached again.
    if (!netPlacementData || !m_ExtraCanTake || extraTable == nullptr) return;
    netPlacementData->ExtraPlaceRewardTime = Later(netPlacementData->ExtraPlaceRewardTime);
    userMgr->AddReward(&m_ExtraRewardInfos);
    userMgr->AddReward(extraTable->RewardId, ExtraRewardCoin(), true);
    CountOne(netPlacementData->adsCount);
    SaveEarned();
    extraRewardCoin = 0.0;
    m_ExtraRewardInfos.clear();
    // Both setters raise OnChangeEvent, so no further call is needed; they come after the clearing
    // so that listeners read the emptied reward.
    SetExtraCanTake(false);
    SetExtraTakeRemainTime(extraTable->IntervalTime);
}

void PlacementMgr::SaveNetData()
{
    // Nothing is written before loading has finished, so a half-loaded state cannot replace the
    // stored record.
    if (!netPlacementData || !Inited()) return;
    SaveNetRecord(saveMgr, GameEnum::NetType::PlacementMgr, *netPlacementData);
}

void PlacementMgr::Dispose()
{
    // The minute task exists only once the tick started, so never without the timer.
    if (m_TickStarted) timer->RemoveAllTask(m_Lifetime.Bind(this, &PlacementMgr::OneMinuteTick));
    m_TickStarted = false;
    m_Lifetime.Expire();
    m_UnLockGate.Dispose();
    OnChangeEvent.Clear();
    m_PlaceRewardInfos.clear();
    m_ExtraRewardInfos.clear();
    placeTable = nullptr;
    extraTable = nullptr;
    netPlacementData.reset();
}

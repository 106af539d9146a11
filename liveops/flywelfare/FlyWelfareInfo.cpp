/*
 * Runs one chest's show and hide cycle from a one-second timer and pays its reward. While ticking,
 * TickCd counts either hidden or shown seconds and fixes the reward when the chest appears; Take
 * pays that fixed amount and restarts the cycle. The daily count lives in the save entry passed
 * in, while both second counters and IsShow live only in this object.
 */
#include "liveops/flywelfare/FlyWelfareInfo.h"

#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "liveops/ICurWaveDrops.h"
#include "liveops/flywelfare/NetFlyWelfareInfo.h"
#include "player/UserMgr.h"
#include "tables/rows/WelfareTable.h"

#include <string>

namespace
{
// A scaled chest pays the drop count of this many minutes of the wave.
constexpr double ScaledMinutes = 480.0;
} // namespace

FlyWelfareInfo::FlyWelfareInfo(const WelfareTable* table, NetFlyWelfareInfo* entry, bool newDay,
                               LumoFrameWork::Timer* timer_, ICurWaveDrops* mapMgr_, UserMgr* userMgr_,
                               TableManager* tableMgr)
    : Table(table), rewardInfo(table != nullptr ? table->RewardId : 0, tableMgr), netFlyWelfareInfo(entry),
      timer(timer_), mapMgr(mapMgr_), userMgr(userMgr_)
{
    if (Table == nullptr || netFlyWelfareInfo == nullptr) return;
    // A negative count would grant extra takes: -2 with a DayLimit of 5 would leave 7.
    if (netFlyWelfareInfo->TodayTakeCount < 0)
    {
        engine::Log::Failure("NetFlyWelfareInfo " + std::to_string(netFlyWelfareInfo->Id) +
                             " TodayTakeCount " + std::to_string(netFlyWelfareInfo->TodayTakeCount) +
                             " is below 0; taken as 0");
        netFlyWelfareInfo->TodayTakeCount = 0;
    }
    if (newDay)
        OnReset();
    else if (TodayRemainTakeCount() > 0)
        StartTick();
    // Gives rewardCount a value before the first tick, if the wave has one.
    RefreshCurMonsterDropCount();
}

FlyWelfareInfo::~FlyWelfareInfo() = default;

std::int32_t FlyWelfareInfo::TodayTakeCount() const
{
    return netFlyWelfareInfo != nullptr ? netFlyWelfareInfo->TodayTakeCount : 0;
}

std::int32_t FlyWelfareInfo::TodayRemainTakeCount() const
{
    return Table != nullptr ? Table->DayLimit - TodayTakeCount() : 0;
}

void FlyWelfareInfo::OnReset()
{
    if (netFlyWelfareInfo == nullptr) return;
    netFlyWelfareInfo->TodayTakeCount = 0;
    cdPassedSecond = 0;
    cdDurPassedSecond = 0;
    StartTick();
    OnChangeEvent.Invoke();
}

void FlyWelfareInfo::StartTick()
{
    if (timer == nullptr) return;
    // Assigning drops the earlier connection: a chest ticks at most once a second.
    m_Tick = timer->OneSecondTickIgnorePauseListener.Connect(m_Lifetime.Bind(this, &FlyWelfareInfo::TickCd));
}

void FlyWelfareInfo::RemoveTick()
{
    m_Tick.Disconnect();
}

void FlyWelfareInfo::TickCd()
{
    if (Table == nullptr) return;
    if (IsShow)
    {
        ++cdDurPassedSecond;
        cdPassedSecond = 0;
        if (Table->LastTime - cdDurPassedSecond <= 0)
        {
            IsShow = false;
            OnChangeEvent.Invoke();
        }
    }
    else
    {
        ++cdPassedSecond;
        // With a CD of 60 the chest appears on the 60th hidden tick.
        const std::int32_t remaining = Table->CD - cdPassedSecond;
        IsShow = remaining <= 0;
        if (IsShow)
        {
            // Type 1 scales with the wave: a drop count of 2 and a RewardNum of 3 give 2 * 3 * 480
            // = 2880. Other types pay RewardNum as it is. The count then stays fixed while the
            // chest is shown.
            rewardInfo.SetCount(Table->CalculateType == 1 ? rewardCount * Table->RewardNum * ScaledMinutes
                                                          : static_cast<double>(Table->RewardNum));
            cdDurPassedSecond = 0;
            OnChangeEvent.Invoke();
        }
    }
    RefreshCurMonsterDropCount();
}

void FlyWelfareInfo::RefreshCurMonsterDropCount()
{
    if (mapMgr == nullptr) return;
    // Without a value the last known count is kept.
    if (const std::optional<double> drops = mapMgr->CurWaveFirstDropCount()) rewardCount = *drops;
}

bool FlyWelfareInfo::Take()
{
    if (Table == nullptr || netFlyWelfareInfo == nullptr) return false;
    // Only a chest on screen pays: a hidden one may not have its count set yet.
    if (!IsShow) return false;
    if (netFlyWelfareInfo->TodayTakeCount >= Table->DayLimit) return false;
    netFlyWelfareInfo->TodayTakeCount += 1;
    // The last take of the day stops the tick, so the chest stays hidden until OnReset starts it
    // again.
    if (netFlyWelfareInfo->TodayTakeCount >= Table->DayLimit) RemoveTick();
    if (userMgr != nullptr) userMgr->AddReward(Table->RewardId, rewardInfo.Count, true);
    cdPassedSecond = 0;
    cdDurPassedSecond = 0;
    IsShow = false;
    OnChangeEvent.Invoke();
    return true;
}

void FlyWelfareInfo::Dispose()
{
    RemoveTick();
    m_Lifetime.Expire();
    OnChangeEvent.Clear();
    timer = nullptr;
    mapMgr = nullptr;
    userMgr = nullptr;
    // After this Take returns false and TodayTakeCount gives 0, as the save entry is no longer
    // held.
    netFlyWelfareInfo = nullptr;
}

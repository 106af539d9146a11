/*
 * Keeps one tool's count, its recovery over time and its daily ad grants, all stored in a record
 * that the tool points to but does not own. Recovery rests on lastTakeTime, the start of the
 * running period: CatchUp turns the time since then into whole periods and credits them, whether
 * it is called on opening or by the one-second tick. Spending starts the tick through CheckCD, and
 * reaching the maximum stops it through ReachedMax. Without a record, the getters answer 0 and the
 * changes do nothing.
 */
#include "mining/DiggerBasePropInfo.h"

#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "engine/core/StoredTime.h"
#include "mining/records/NetCubePropNetData.h"
#include "tables/TableManager.h"
#include "tables/rows/GameAdsTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// The record holds times as 32-bit seconds, so a value out of range is held at the nearest limit
// instead of wrapping round.
std::int32_t ToRecordTime(std::int64_t unix)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(unix, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t ToSeconds(std::int64_t seconds)
{
    return ToRecordTime(seconds);
}

// What a take at now stores: never earlier than the stored time.
std::int32_t Later(std::int32_t stored)
{
    return ToRecordTime(engine::StoredTime::Forward(stored, LumoFrameWork::Timer::GetNowUnix()));
}

} // namespace

DiggerBasePropInfo::DiggerBasePropInfo(TableManager* tables, NetCubePropNetData* netData,
                                       LumoFrameWork::Timer* t, std::int32_t id)
    : netCubePropNetData(netData), tableManager(tables), timer(t)
{
    // The id is set before InitAdCount, which looks for the ad row by it.
    if (netCubePropNetData != nullptr) netCubePropNetData->id = id;
    InitAdCount();
}

DiggerBasePropInfo::~DiggerBasePropInfo()
{
    // The tick handler captures this, so it must be disconnected before the tool is gone.
    RemoveTick();
}

std::int64_t DiggerBasePropInfo::Now()
{
    return LumoFrameWork::Timer::GetNowUnix();
}

void DiggerBasePropInfo::InitAdCount()
{
    if (tableManager == nullptr) return;
    const TableRows<GameAdsTable> rows = tableManager->GetTables<GameAdsTable>();
    for (std::size_t i = 0; rows && i < rows->size(); ++i)
    {
        const GameAdsTable* row = (*rows)[i];
        if (row == nullptr) break;
        if (row->AdsRewardId != id()) continue;
        tadayTotalADNum = row->DayAdsLimit;
        zeroReset = row->ZeroReset;
        rewardAdId = row->AdsRewardId;
        rewardAdNum = row->AdsRewardNum;
        return;
    }
}

// Shortens the period by the recovery bonus: 10 minutes with a bonus of 0.25 give 450 seconds. A
// bonus of 1 or more gives 0 or less, which CatchUp and CheckCD take as no recovery.
std::int64_t DiggerBasePropInfo::Period() const
{
    return static_cast<std::int64_t>(std::trunc((1.0 - recoveryAccCD()) * recoveryCD * 60.0));
}

std::int32_t DiggerBasePropInfo::id() const
{
    return netCubePropNetData != nullptr ? netCubePropNetData->id : 0;
}

double DiggerBasePropInfo::count() const
{
    return netCubePropNetData != nullptr ? netCubePropNetData->curCount : 0.0;
}

double DiggerBasePropInfo::maxCount() const
{
    return netCubePropNetData != nullptr ? netCubePropNetData->maxCount + netCubePropNetData->maxCountAdd
                                         : 0.0;
}

double DiggerBasePropInfo::maxCountAdd() const
{
    return netCubePropNetData != nullptr ? netCubePropNetData->maxCountAdd : 0.0;
}

void DiggerBasePropInfo::setMaxCountAdd(double value)
{
    if (netCubePropNetData != nullptr) netCubePropNetData->maxCountAdd = value;
}

double DiggerBasePropInfo::recoveryAccCD() const
{
    return netCubePropNetData != nullptr ? netCubePropNetData->recoverAccCD : 0.0;
}

void DiggerBasePropInfo::setRecoveryAccCD(double value)
{
    if (netCubePropNetData != nullptr) netCubePropNetData->recoverAccCD = value;
}

// A maximum of −1 stands for no limit, so such a tool never counts as full.
bool DiggerBasePropInfo::isMaxCount() const
{
    return maxCount() != -1.0 && count() >= maxCount();
}

std::int32_t DiggerBasePropInfo::curTodayUserAd() const
{
    return netCubePropNetData != nullptr ? netCubePropNetData->curAdCount : 0;
}

void DiggerBasePropInfo::setCurTodayUserAd(std::int32_t value)
{
    if (netCubePropNetData != nullptr) netCubePropNetData->curAdCount = value;
}

bool DiggerBasePropInfo::canRecovery() const
{
    return recoveryCD != -1 && count() < maxCount();
}

std::int32_t DiggerBasePropInfo::lastTakeTime() const
{
    return netCubePropNetData != nullptr ? netCubePropNetData->lastTakeTime : 0;
}

// Ends recovery once the tool is full. The caller must have checked the record: without one, count
// and maximum both read 0 and would pass the test.
void DiggerBasePropInfo::ReachedMax()
{
    if (maxCount() == -1.0 || count() < maxCount()) return;
    RemoveTick();
    // Moves the period's start forward, so the time before the tool filled up is not credited
    // again later.
    netCubePropNetData->lastTakeTime = Later(netCubePropNetData->lastTakeTime);
    nextCanTakeRemainTime = -1;
    OnChangeCD.Invoke(-1);
}

void DiggerBasePropInfo::Add(double amount, bool canOverflow)
{
    if (netCubePropNetData == nullptr) return;
    double& current = netCubePropNetData->curCount;
    if (canOverflow)
        current += amount;
    else if (current < maxCount())
        current = std::min(current + amount, maxCount());
    ReachedMax();
    OnChangeAd.Invoke();
}

void DiggerBasePropInfo::Produce(double amount)
{
    if (netCubePropNetData == nullptr) return;
    netCubePropNetData->curCount += amount;
    ReachedMax();
    OnChangeAd.Invoke();
}

bool DiggerBasePropInfo::CanUse(std::int32_t amount) const
{
    return count() - std::abs(static_cast<double>(amount)) >= 0.0;
}

// An amount larger than the count takes nothing, yet the recovery check still runs.
void DiggerBasePropInfo::Use(std::int32_t amount)
{
    if (netCubePropNetData == nullptr || count() <= 0.0) return;
    if (count() - amount >= 0.0) netCubePropNetData->curCount -= amount;
    CheckCD();
    if (count() == 0.0) OnChangeAd.Invoke();
}

void DiggerBasePropInfo::AddAdsReward()
{
    if (netCubePropNetData == nullptr || curTodayUserAd() >= tadayTotalADNum) return;
    // Counted before the grant, so listeners called from Add already see the new ad count.
    netCubePropNetData->curAdCount += 1;
    Add(rewardAdNum, true);
    OnChangeAd.Invoke();
}

// With a period of 600, a start at 1000 and now at 2300, two periods count, the start moves to
// 2200 and the last 100 seconds stay on the running period.
std::int64_t DiggerBasePropInfo::CatchUp()
{
    const std::int64_t p = Period();
    if (netCubePropNetData == nullptr || recoveryCD == -1 || p <= 0) return 0;
    const std::int64_t now = Now();
    std::int32_t& last = netCubePropNetData->lastTakeTime;
    // A negative time means that no period has begun, so the first one starts now and credits
    // nothing yet.
    if (last < 0) last = ToRecordTime(now);
    // A clock behind the period's start lets nothing pass; whole periods count, however long the
    // gap, and the part of one that is left stays counted from its start.
    const std::int64_t n = engine::StoredTime::Elapsed(last, now) / p;
    if (n > 0)
    {
        // The start moves before Add, because a tool that fills up there has its start set again
        // by ReachedMax. In the other order the periods would be added on top of that newer time.
        last = ToRecordTime(last + n * p);
        Add(static_cast<double>(n) * recoveryNum, false);
    }
    // A full tool keeps −1: there is no next tool to count down to.
    nextCanTakeRemainTime = isMaxCount() ? -1 : ToSeconds(engine::StoredTime::Remain(last, p, now));
    return n;
}

void DiggerBasePropInfo::InitChechCd()
{
    // CatchUp goes first because it sets the countdown. With the initial −1, CheckCD would restart
    // the period and lose the time that passed before the screen opened.
    CatchUp();
    CheckCD();
}

void DiggerBasePropInfo::CheckCD()
{
    if (netCubePropNetData == nullptr || recoveryCD == -1 || count() >= maxCount() || Period() <= 0) return;
    // A spend from full starts the period now (or at the later stored start, clock behind).
    if (nextCanTakeRemainTime <= 0) netCubePropNetData->lastTakeTime = Later(lastTakeTime());
    // Dropping the old tick first keeps the tool at one connection however often this is called.
    RemoveTick();
    StartTick();
}

void DiggerBasePropInfo::StartTick()
{
    nextCanTakeRemainTime = ToSeconds(engine::StoredTime::Remain(lastTakeTime(), Period(), Now()));
    if (timer == nullptr)
    {
        engine::Log::Error("DiggerBasePropInfo.StartTick: no timer; tool " + std::to_string(id()) +
                           " does not recover");
        return;
    }
    m_Tick = timer->OneSecondTickIgnorePauseListener.Connect([this] { OneSecTick(); });
}

void DiggerBasePropInfo::RemoveTick()
{
    m_Tick.Disconnect();
}

void DiggerBasePropInfo::OneSecTick()
{
    // The same catch-up as opening the screen: a tick after a suspend counts every period.
    if (CatchUp() > 0)
    {
        // A full tool needs no more ticks; the next spend that brings it below the maximum starts
        // them again.
        if (isMaxCount()) RemoveTick();
        OnChangeCDFinishEvent.Invoke();
    }
    OnChangeCD.Invoke(nextCanTakeRemainTime);
}

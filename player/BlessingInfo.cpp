/*
 * Derives a blessing's level, progress, factor and remaining time from its saved entry, its table
 * row and the clock. Watching an ad raises the saved counts, moves the start time and calls
 * Refresh, which recomputes everything, writes the attribute slot and starts or stops the
 * one-second tick. The tick only recounts the time left and clears the slot at the end. The entry
 * is shared with the record, so changes here are what gets saved.
 */
#include "player/BlessingInfo.h"

#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "engine/core/StoredTime.h"
#include "player/UserMgr.h"
#include "player/records/NetBlessingInfo.h"
#include "tables/rows/BlessingTable.h"

#include <algorithm>
#include <limits>
#include <string>

namespace
{

// Stops at the largest value, since signed overflow is undefined.
void AddOne(std::int32_t& counter)
{
    if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}

// Clamps instead of wrapping: 2147483648 becomes 2147483647, not a negative number.
std::int32_t ToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

BlessingInfo::BlessingInfo(NetBlessingInfo* entry, const BlessingTable* table, UserMgr* userMgr,
                           LumoFrameWork::Timer* timer_)
    : Table(table), netBlessingInfo(entry), timer(timer_), _userMgr(userMgr)
{
    if (Table != nullptr && Table->LvUpCost < 0)
        engine::Log::Failure("BlessingTable row " + std::to_string(Table->Id) + " LvUpCost " +
                             std::to_string(Table->LvUpCost) +
                             " is negative; read as 0 (no levels from ads)");
    // This first refresh runs before anyone can subscribe to OnChangeEvent, so its notification
    // reaches nobody.
    if (Table != nullptr) Refresh();
}

std::int32_t BlessingInfo::Id() const
{
    return netBlessingInfo != nullptr ? netBlessingInfo->Id : 0;
}

// Without a row there is no daily limit to compare with, so no ad can be taken.
bool BlessingInfo::CanAd() const
{
    return Table != nullptr && CuDayUsedAdCount() < Table->DayAdsLimit;
}

std::int32_t BlessingInfo::CuDayUsedAdCount() const
{
    return netBlessingInfo != nullptr ? netBlessingInfo->CuDayUsedAdCount : 0;
}

std::int32_t BlessingInfo::Lv() const
{
    return netBlessingInfo != nullptr ? netBlessingInfo->Lv : 0;
}

void BlessingInfo::SetLv(std::int32_t value)
{
    if (netBlessingInfo != nullptr) netBlessingInfo->Lv = value;
}

std::int32_t BlessingInfo::LvUpCost() const
{
    return Table != nullptr && Table->LvUpCost > 0 ? Table->LvUpCost : 0;
}

// Reads the entry and the row unchecked; both callers test them for null first.
std::int32_t BlessingInfo::RemainTime(std::int64_t now) const
{
    // Never longer than its whole duration, however far the clock was set back.
    return ToInt32(engine::StoredTime::Remain(netBlessingInfo->StartDurationTime, Table->LastTime, now));
}

void BlessingInfo::Refresh()
{
    if (Table == nullptr || netBlessingInfo == nullptr) return;
    NetBlessingInfo& entry = *netBlessingInfo;
    const std::int32_t cost = LvUpCost();
    // With InitialLv 1, a cost of 3 and 7 ads, 2 levels are gained: Lv is 3 and CurLvHaveCount 1.
    // A cost of 0 skips the division, keeps the initial level and shows all ads as progress.
    const std::int32_t levels = cost > 0 ? entry.TotalAds / cost : 0;
    // Added in 64 bits so that a large ad total cannot overflow before the clamp.
    entry.Lv = ToInt32(static_cast<std::int64_t>(Table->InitialLv) + levels);
    if (entry.Lv >= Table->MaxLvLimit) entry.Lv = Table->MaxLvLimit;
    CurLvHaveCount = cost > 0 ? entry.TotalAds % cost : entry.TotalAds;
    // InitialValuePercent is the factor of level 1, hence Lv - 1: 0.1 with an increment of 0.05
    // gives 0.2 at level 3.
    const float factor =
        Table->InitialValuePercent + Table->LvUpIncrementPercent * static_cast<float>(entry.Lv - 1);
    Factor = static_cast<double>(factor);

    const std::int64_t now = LumoFrameWork::Timer::GetNowUnix();
    Effctting = engine::StoredTime::Elapsed(entry.StartDurationTime, now) <= Table->LastTime;
    EffctRemainTime = RemainTime(now);
    if (Effctting)
    {
        WriteSlot(Factor);
        // Assigning drops the earlier subscription: the tick is on the list exactly once.
        if (timer != nullptr)
            m_OneSecondTick = timer->OneSecondTickIgnorePauseListener.Connect(
                engine::Action<>(this, &BlessingInfo::OneSecondTick));
    }
    else
    {
        // Also clears a factor left in the slot by a buff that ran out.
        WriteSlot(0.0);
        m_OneSecondTick.Disconnect();
    }
    OnChangeEvent.Invoke();
}

void BlessingInfo::OneSecondTick()
{
    if (Table == nullptr || netBlessingInfo == nullptr) return;
    EffctRemainTime = RemainTime(LumoFrameWork::Timer::GetNowUnix());
    if (EffctRemainTime <= 0)
    {
        // Disconnected before the listeners are told, so an ended buff gets no further tick.
        m_OneSecondTick.Disconnect();
        Effctting = false;
        WriteSlot(0.0);
    }
    OnChangeEvent.Invoke();
}

void BlessingInfo::CurDayUseAdOneTimes()
{
    if (netBlessingInfo == nullptr) return;
    AddOne(netBlessingInfo->CuDayUsedAdCount);
    AddOne(netBlessingInfo->TotalAds);
    // Watched while the clock is behind the running buff's start: the start stays.
    netBlessingInfo->StartDurationTime = ToInt32(
        engine::StoredTime::Forward(netBlessingInfo->StartDurationTime, LumoFrameWork::Timer::GetNowUnix()));
    // Needed last: it turns the new counts and start time into level, slot value and countdown.
    Refresh();
}

void BlessingInfo::WriteSlot(double factor)
{
    if (_userMgr == nullptr || Table == nullptr) return;
    _userMgr->SetOtherSystemNormalFactors(GameEnum::OtherSystemFactor::Blessing,
                                          static_cast<GameEnum::AttType>(Table->AttributionType), factor,
                                          false);
}

/*
 * Keeps the rules of one draw pool: the luck level with its item count, and the daily ad draws
 * with their cooldown. The lasting values live in the record line, which is changed in place,
 * while the current table row and the remaining seconds are derived from it and held here. The
 * constructor brings the line into range before anything is derived. Later, Lottery moves the
 * count and level, AdLottery moves the ad values, and Tick runs the cooldown down. Saving is left
 * to the owner of the line.
 */
#include "liveops/lottery/LotteryItem.h"

#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "engine/core/StoredTime.h"
#include "liveops/lottery/LotteryMgr.h"
#include "liveops/lottery/NetLotteryItem.h"
#include "tables/TableManager.h"
#include "tables/rows/LuckyLvTable.h"

#include <algorithm>
#include <limits>

LotteryItem::LotteryItem(TableManager* tableManager, NetLotteryItem* netLotteryItem)
    : netLotteryItem(netLotteryItem), tableManager(tableManager)
{
    // Only the row pointers are copied, so the table rows must outlive this pool. Without a table
    // manager the list stays empty and no level has a row.
    if (tableManager != nullptr)
        if (const TableRows<LuckyLvTable> rows = tableManager->GetTables<LuckyLvTable>())
            allLuckyLvTables.assign(rows->begin(), rows->end());
    // The pointer is used unchecked from here on, so it must not be null. Corrections go into the
    // line itself and are part of whatever is saved next; they come before Refresh, which looks
    // the row up by Lv.
    NetLotteryItem& line = *netLotteryItem;
    if (line.Lv < 1 || line.Lv > LvMax)
    {
        engine::Log::Failure("NetLottery pool " + std::to_string(line.LotteryType) + " Lv " +
                             std::to_string(line.Lv) + " is outside 1.." + std::to_string(LvMax) +
                             "; clamped");
        line.Lv = std::clamp(line.Lv, 1, LvMax);
    }
    line.Count = std::max(line.Count, 0);
    line.TodayAdCount = std::clamp(line.TodayAdCount, 0, AdLimit);
    line.AdRewardCount = std::clamp(line.AdRewardCount, 11, AdRewardCountMax);
    Refresh();
    // A LastAdTime of 0 counts as no ad taken yet, so no cooldown is computed from it.
    if (line.LastAdTime != 0)
        RefreshTime();
    else
        AdRemainTime = 0;
}

std::int32_t LotteryItem::LotteryType() const
{
    return netLotteryItem->LotteryType;
}
std::int32_t LotteryItem::Lv() const
{
    return netLotteryItem->Lv;
}
std::int32_t LotteryItem::CurCount() const
{
    return netLotteryItem->Count;
}
std::int32_t LotteryItem::TodayAdCount() const
{
    return netLotteryItem->TodayAdCount;
}
std::int32_t LotteryItem::AdRewardCount() const
{
    return netLotteryItem->AdRewardCount;
}

const LuckyLvTable* LotteryItem::GetLuckyLvTable(std::int32_t luckLv) const
{
    for (const LuckyLvTable* row : allLuckyLvTables)
        if (row != nullptr && row->LuckyLv == luckLv) return row;
    return nullptr;
}

void LotteryItem::Refresh()
{
    luckyLvTable = GetLuckyLvTable(netLotteryItem->Lv);
    if (luckyLvTable == nullptr)
        engine::Log::Failure("LuckyLvTable has no row of LuckyLv " + std::to_string(netLotteryItem->Lv));
}

void LotteryItem::RefreshTime()
{
    // With the limit of 300, an ad taken 100 seconds ago leaves 200.
    AdRemainTime = static_cast<std::int32_t>(engine::StoredTime::Remain(
        netLotteryItem->LastAdTime, adTimeLimit, LumoFrameWork::Timer::GetNowUnix()));
    if (AdRemainTime > 0) OnAdTimeChangeEvent.Invoke();
}

void LotteryItem::Tick()
{
    if (AdRemainTime <= 0) return;
    --AdRemainTime;
    // Raised for the step from 1 to 0 as well, so listeners learn that the cooldown is over; after
    // that the early return keeps Tick silent.
    OnAdTimeChangeEvent.Invoke();
}

bool LotteryItem::AdLottery()
{
    if (!TodayCanAd()) return false;
    NetLotteryItem& line = *netLotteryItem;
    // The raised size is for the next ad draw: 11 becomes 12, and 35 stays. A caller that wants
    // the size of this draw has to read AdRewardCount before the call.
    line.AdRewardCount = std::min(line.AdRewardCount + 1, AdRewardCountMax);
    line.TodayAdCount = std::min(line.TodayAdCount + 1, AdLimit);
    // An ad while the clock is behind the last one keeps the later time.
    line.LastAdTime =
        engine::ToUnix32(engine::StoredTime::Forward(line.LastAdTime, LumoFrameWork::Timer::GetNowUnix()));
    RefreshTime();
    return true;
}

void LotteryItem::ResetAdData()
{
    // AdRewardCount and LastAdTime are left alone, so the ad draw keeps the size it has grown to
    // across days. No event is raised here.
    netLotteryItem->TodayAdCount = 0;
    AdRemainTime = 0;
}

const std::vector<float>& LotteryItem::Column(const LuckyLvTable& row) const
{
    // Equipment has no case of its own: it shares the default column with any unknown type.
    switch (static_cast<LotteryMgr::LotteryType>(netLotteryItem->LotteryType))
    {
    case LotteryMgr::LotteryType::Partner:
        return row.PartnerProbabilityPercent;
    case LotteryMgr::LotteryType::Skill:
        return row.SkillProbabilityPercent;
    default:
        return row.ProbabilityPercent;
    }
}

std::vector<float> LotteryItem::Lottery(std::int32_t count)
{
    NetLotteryItem& line = *netLotteryItem;
    // The sum is made in 64 bits and then capped, so a huge count cannot overflow the 32-bit
    // field. A negative count adds nothing.
    const std::int64_t total = static_cast<std::int64_t>(line.Count) + std::max(count, 0);
    line.Count =
        static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
    // Remembered because Refresh below replaces luckyLvTable, while this draw must still use the
    // chances from before the rise.
    const LuckyLvTable* kept = luckyLvTable;
    if (kept == nullptr) return {};
    if (kept->LvUpCostTimes <= 0)
    {
        // A threshold of 0 would take the level up on every draw without spending anything.
        engine::Log::Failure("LuckyLvTable row " + std::to_string(kept->Id) + " LvUpCostTimes " +
                             std::to_string(kept->LvUpCostTimes) + " is not positive; the level stays");
        return Column(*kept);
    }
    // With a threshold of 100, a count of 95 and 11 items make 106: the level rises by one and 6
    // carry over. A remainder that would reach the next threshold waits for the next call. At
    // LvMax the level stays but the threshold is still taken off the count.
    if (line.Count >= kept->LvUpCostTimes)
    {
        line.Lv = std::min(line.Lv + 1, LvMax);
        line.Count -= kept->LvUpCostTimes;
        Refresh();
        // If the new level has no row, the old one stays in use so that later draws still have
        // chances.
        if (luckyLvTable == nullptr) luckyLvTable = kept;
    }
    return Column(*kept);
}

#pragma once

#include "core/save/RecordFields.h"
#include "liveops/gift/NetGiftItemInfo.h"

#include <cstdint>
#include <vector>

// The gift record (kind 14).
struct NetGiftInfo
{
    // One line per pack id of the configuration.
    std::vector<NetGiftItemInfo> GiftInfos;
    // Unlock 1006 is open; recomputed at every start.
    bool UnLock = false;
    // Unix seconds of the next daily and weekly resets; 0: never set.
    std::int32_t NextDailyResetTimeUnix = 0;
    std::int32_t NextWeekResetTimeUnix = 0;
    // Unix seconds at which the monthly card ends.
    std::int32_t MonthEndTimeUnix = 0;
    bool MonthTodayTaked = false;
    bool MonthlyIsEffecting = false;
    // Local dates (yyyymmdd) of the last daily reset, of the Saturday that began the week of the
    // last weekly reset, and of the last monthly-card payout; 0 in records made before them.
    std::int32_t LastDailyResetDate = 0;
    std::int32_t LastWeekResetDate = 0;
    std::int32_t MonthTakedDate = 0;

    RECORD_FIELDS(NetGiftInfo, GiftInfos, UnLock, NextDailyResetTimeUnix, NextWeekResetTimeUnix,
                  MonthEndTimeUnix, MonthTodayTaked, MonthlyIsEffecting, LastDailyResetDate,
                  LastWeekResetDate, MonthTakedDate)
};

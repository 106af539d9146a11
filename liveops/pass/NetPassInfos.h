#pragma once

#include "core/save/RecordFields.h"
#include "liveops/pass/NetPassExpInfo.h"
#include "liveops/pass/NetRewardInfo.h"
#include "liveops/passtask/NetPassInfo.h"

#include <cstdint>
#include <vector>

// The battle pass record (kind 6).
struct NetPassInfos
{
    // End of the current season, Unix seconds; 0 = none computed yet.
    std::int32_t nextMonthUnix = 0;
    // Next daily and weekly task resets, Unix seconds.
    std::int32_t nextDayUnix = 0;
    std::int32_t nextWeekUnix = 0;
    // The pass tasks in display order.
    std::vector<NetPassInfo> passNetInfosList;
    // One entry per reward row index.
    std::vector<NetRewardInfo> rewardNetInfos;
    NetPassExpInfo netPassExpInfo;
    // Local dates (yyyymmdd) of the last daily task reset and of the Sunday that began the week
    // of the last weekly one; 0 in records made before them.
    std::int32_t lastDayResetDate = 0;
    std::int32_t lastWeekResetDate = 0;
    // The season end the last season reset closed, so a clock set back never ends it twice.
    std::int32_t lastSeasonEndUnix = 0;

    RECORD_FIELDS(NetPassInfos, nextMonthUnix, nextDayUnix, nextWeekUnix, passNetInfosList, rewardNetInfos,
                  netPassExpInfo, lastDayResetDate, lastWeekResetDate, lastSeasonEndUnix)
};

#pragma once

#include "core/save/RecordFields.h"
#include "liveops/lottery/NetLotteryItem.h"

#include <cstdint>
#include <vector>

// The draw record (kind 11).
struct NetLottery
{
    // One line per pool, in creation order (equipment, partner, skill).
    std::vector<NetLotteryItem> LotteryItems;
    // Local date (yyyymmdd) the ad counts were last reset for; 0 in records made before it.
    std::int32_t LastResetDate = 0;

    RECORD_FIELDS(NetLottery, LotteryItems, LastResetDate)
};

#pragma once

#include "core/save/RecordFields.h"
#include "liveops/dailytask/NetDailyTaskInfo.h"

#include <cstdint>
#include <vector>

// The daily tasks' record (kind 16).
struct NetDailyTask
{
    // Unix seconds of the last save.
    std::int32_t LastLogoutTime = 0;
    // One line per task, in table order.
    std::vector<NetDailyTaskInfo> NetDailyTaskItems;
    // Unlock 1021 is open; recomputed at every start.
    bool UnLock = false;
    // Local date (yyyymmdd) the list was last made afresh; 0 in records made before it.
    std::int32_t LastResetDate = 0;

    RECORD_FIELDS(NetDailyTask, LastLogoutTime, NetDailyTaskItems, UnLock, LastResetDate)
};

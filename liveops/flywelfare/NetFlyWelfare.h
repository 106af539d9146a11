#pragma once

#include "core/save/RecordFields.h"
#include "liveops/flywelfare/NetFlyWelfareInfo.h"

#include <cstdint>
#include <vector>

// The flying-chest record (kind 15).
struct NetFlyWelfare
{
    // Set again from the unlock state at every start.
    bool UnLock = false;
    // One line per chest, in table order.
    std::vector<NetFlyWelfareInfo> Infos;
    // Local date (yyyymmdd) the takes were last reset for; 0 in records made before it.
    std::int32_t LastResetDate = 0;

    RECORD_FIELDS(NetFlyWelfare, UnLock, Infos, LastResetDate)
};

#pragma once

#include "core/save/RecordFields.h"
#include "player/records/NetBlessingInfo.h"

#include <cstdint>
#include <vector>

// The blessings' record (kind 18).
struct NetBlessingData
{
    std::vector<NetBlessingInfo> NetBlessingInfos;
    // The feature is open.
    bool UnLock = false;
    // Id of the current total-ad tier.
    std::int32_t VipId = 0;
    // Rewarded ads watched since the feature opened.
    std::int32_t AdTotalCount = 0;
    // Local date (yyyymmdd) the daily ad counts were last reset; 0 in records made before it.
    std::int32_t LastResetDate = 0;

    RECORD_FIELDS(NetBlessingData, NetBlessingInfos, UnLock, VipId, AdTotalCount, LastResetDate)
};

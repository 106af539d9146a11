#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// One blessing's saved entry.
struct NetBlessingInfo
{
    // BlessingTable row id.
    std::int32_t Id = 0;
    // Recomputed from TotalAds at every refresh.
    std::int32_t Lv = 1;
    // Unix seconds of the last ad watched for this blessing; 0 = never.
    std::int32_t StartDurationTime = 0;
    // Ads watched for it today (the blessing record's LastResetDate is the day).
    std::int32_t CuDayUsedAdCount = 0;
    // Ads watched for it in all.
    std::int32_t TotalAds = 0;

    RECORD_FIELDS(NetBlessingInfo, Id, Lv, StartDurationTime, CuDayUsedAdCount, TotalAds)
};

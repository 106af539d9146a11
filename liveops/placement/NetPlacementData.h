#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// The idle-reward record (kind 5).
struct NetPlacementData
{
    // Unix seconds of the last idle collection, or of the unlock.
    std::int32_t LastPlaceRewardTime = 0;
    // Unix seconds of the last extra (ad) collection, or of the unlock.
    std::int32_t ExtraPlaceRewardTime = 0;
    // Set again from the unlock state at every load.
    bool UnLock = false;
    std::int32_t freeCount = 0;
    std::int32_t adsCount = 0;

    RECORD_FIELDS(NetPlacementData, LastPlaceRewardTime, ExtraPlaceRewardTime, UnLock, freeCount, adsCount)
};

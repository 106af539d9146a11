#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// The lucky-wheel record (kind 10).
struct NetLuckDrawData
{
    // Spins made today, never above the daily limit.
    std::int32_t TodayTurnCount = 0;
    // Set again from the unlock state at every start.
    bool UnLock = false;
    // Unix seconds of the last spin.
    std::int32_t LastTurnTime = 0;
    // Local date (yyyymmdd) the count was last reset for; 0 in records made before it.
    std::int32_t LastResetDate = 0;

    RECORD_FIELDS(NetLuckDrawData, TodayTurnCount, UnLock, LastTurnTime, LastResetDate)
};

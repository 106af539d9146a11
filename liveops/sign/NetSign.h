#pragma once

#include "core/save/RecordFields.h"
#include "liveops/sign/NetSignInfo.h"

#include <cstdint>
#include <vector>

// The sign-in record (kind 3).
struct NetSign
{
    // One entry per day, in table order.
    std::vector<NetSignInfo> Infos;
    // The open day; 0 before the first day opened.
    std::int32_t CurSignId = 0;
    // Unix seconds of the last sign or day opening, never moved back. A sign happens at most once
    // per local date and the next day opens only on a later date, so this is the record's own day
    // stamp.
    std::int32_t LastSignTime = 0;
    bool UnLock = false;

    RECORD_FIELDS(NetSign, Infos, CurSignId, LastSignTime, UnLock)
};

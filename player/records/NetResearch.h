#pragma once

#include "core/save/RecordFields.h"
#include "player/records/NetResearchInfo.h"

#include <cstdint>
#include <vector>

// The research tree's record (kind 21): the running research, the daily ad count and one entry
// per node.
struct NetResearch
{
    bool Researching = false;
    // Node being researched, 0 when none.
    std::int32_t Id = 0;
    // Unix seconds (UTC) at which the running research completes, 0 when none.
    std::int32_t FinishedTime = 0;
    // Unix seconds at which the daily ad count refills.
    std::int32_t AdsResetTime = 0;
    // Ads still usable today.
    std::int32_t AdsLimit = 0;
    std::vector<NetResearchInfo> ResearchInfos;
    // Set when the nodes are built; nothing reads it.
    bool UnLock = false;
    // Local date (yyyymmdd) of the last ad refill, so a clock set back never refills a day twice.
    std::int32_t LastResetDate = 0;

    RECORD_FIELDS(NetResearch, Researching, Id, FinishedTime, AdsResetTime, AdsLimit, ResearchInfos, UnLock,
                  LastResetDate)
};

#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// The player's place on the main line (record kind 7).
struct NetMap
{
    // MonsterRefreshTable id of the current map; 0 until the first run has set it.
    std::int32_t Id = 0;
    // The highest map reached: the frontier.
    std::int32_t MaxId = 0;

    RECORD_FIELDS(NetMap, Id, MaxId)
};

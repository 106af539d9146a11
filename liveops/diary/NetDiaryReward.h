#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// One milestone's line: whether it was taken.
struct NetDiaryReward
{
    std::int32_t id = 0;
    bool isTaken = false;

    RECORD_FIELDS(NetDiaryReward, id, isTaken)
};

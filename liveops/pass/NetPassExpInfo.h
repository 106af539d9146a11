#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// The pass level state as the pass record (kind 6) keeps it.
struct NetPassExpInfo
{
    // Experience inside the current level.
    std::int32_t curExp = 0;
    // 1..31.
    std::int32_t curLevel = 1;
    // Overflow experience towards the next box, 0..19.
    std::int32_t circleCurExp = 0;
    // Overflow boxes held, 0..50.
    std::int32_t circleCurLv = 0;
    // Paid track: -1 not bought, 1 bought.
    std::int32_t vipState = -1;

    RECORD_FIELDS(NetPassExpInfo, curExp, curLevel, circleCurExp, circleCurLv, vipState)
};

#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// One day of the sign-in record.
struct NetSignInfo
{
    // SignTable id of the day.
    std::int32_t SignId = 0;
    bool Signed = false;

    RECORD_FIELDS(NetSignInfo, SignId, Signed)
};

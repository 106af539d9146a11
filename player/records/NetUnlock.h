#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>
#include <vector>

// The feature unlocks' record (kind 2).
struct NetUnlock
{
    // Rows that are open, in the order they opened.
    std::vector<std::int32_t> unLockIds;
    // Rows whose own condition was met while the row they depend on was still locked.
    std::vector<std::int32_t> selftUnLockButPreNotUnlockIds;

    RECORD_FIELDS(NetUnlock, unLockIds, selftUnLockButPreNotUnlockIds)
};

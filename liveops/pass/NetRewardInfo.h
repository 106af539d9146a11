#pragma once

#include "core/save/RecordFields.h"

// One reward index on both tracks of the pass.
struct NetRewardInfo
{
    // Cannot be taken now (level too low, or taken).
    bool isFreeLock = true;
    bool isVipLock = true;
    bool isFreeTaken = false;
    bool isVipTaken = false;

    RECORD_FIELDS(NetRewardInfo, isFreeLock, isVipLock, isFreeTaken, isVipTaken)
};

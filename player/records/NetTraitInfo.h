#pragma once

#include "core/save/RecordFields.h"
#include "player/records/NetTraitItemInfo.h"

#include <vector>

// The traits of the player record.
struct NetTraitInfo
{
    std::vector<NetTraitItemInfo> NetTraitItemInfos;
    bool IsUnlock = false;

    RECORD_FIELDS(NetTraitInfo, NetTraitItemInfos, IsUnlock)
};

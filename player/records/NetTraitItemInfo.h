#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// One trait of the player record.
struct NetTraitItemInfo
{
    // trait row id
    std::int32_t Id = 0;
    // unique id of this trait
    std::int32_t UId = 0;
    std::int32_t RaceId = 0;
    // grade id
    std::int32_t QualityId = 0;
    bool IsLock = false;

    RECORD_FIELDS(NetTraitItemInfo, Id, UId, RaceId, QualityId, IsLock)
};

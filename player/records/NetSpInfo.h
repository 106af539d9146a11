#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// One talent node of the player record.
struct NetSpInfo
{
    std::int32_t Id = 0;
    // the node's level
    std::int32_t CurCount = 0;
    bool Select = false;

    NetSpInfo() = default;
    explicit NetSpInfo(std::int32_t id) : Id(id) {}

    RECORD_FIELDS(NetSpInfo, Id, CurCount, Select)
};

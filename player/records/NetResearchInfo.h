#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// One research node as saved: its level and whether the screen has it selected.
struct NetResearchInfo
{
    std::int32_t Id = 0;
    // The node's level.
    std::int32_t CurCount = 0;
    bool Select = false;

    RECORD_FIELDS(NetResearchInfo, Id, CurCount, Select)
};

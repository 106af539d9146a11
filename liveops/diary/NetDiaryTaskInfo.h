#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// One diary task's line: its progress and state (0 open, 1 finished and not taken, 2 taken).
struct NetDiaryTaskInfo
{
    std::int32_t Id = 0;
    std::int32_t CurCount = 0;
    std::int32_t TaskState = 0;

    RECORD_FIELDS(NetDiaryTaskInfo, Id, CurCount, TaskState)
};

#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// One daily task's saved line.
struct NetDailyTaskInfo
{
    // DailyTaskTable row id.
    std::int32_t Id = 0;
    std::int32_t CurCount = 0;
    // 0 in progress, 1 finished and not taken, 2 taken.
    std::int32_t TaskState = 0;

    NetDailyTaskInfo() = default;
    explicit NetDailyTaskInfo(std::int32_t id) : Id(id) {}

    RECORD_FIELDS(NetDailyTaskInfo, Id, CurCount, TaskState)
};

#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// One main task's saved line.
struct NetMainTaskInfo
{
    // MainTaskTable row id.
    std::int32_t Id = 0;
    // The count shown for a TaskReset task (counted only while it is current).
    double CurCount = 0.0;
    // Every event's value since the task was made.
    double CurCountAlways = 0.0;
    // 0 in progress, 1 finished and not taken, 2 taken.
    std::int32_t TaskState = 0;

    NetMainTaskInfo() = default;
    explicit NetMainTaskInfo(std::int32_t id) : Id(id) {}

    RECORD_FIELDS(NetMainTaskInfo, Id, CurCount, CurCountAlways, TaskState)
};

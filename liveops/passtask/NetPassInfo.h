#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// One pass task as the pass record (kind 6) keeps it, in list order.
struct NetPassInfo
{
    std::int32_t taskId = 0;
    std::int32_t priority = 1;
    std::int32_t curTaskCount = 0;
    // -1 a daily task, 0 a weekly task of the paid track.
    std::int32_t vipState = 0;
    bool isFinish = false;
    bool isLock = false;
    bool isCollect = false;

    RECORD_FIELDS(NetPassInfo, taskId, priority, curTaskCount, vipState, isFinish, isLock, isCollect)
};

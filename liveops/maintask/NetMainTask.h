#pragma once

#include "core/save/RecordFields.h"
#include "liveops/maintask/NetMainTaskInfo.h"

#include <vector>

// The main tasks' record (kind 8).
struct NetMainTask
{
    // One line per task, in the table order of the first start (the name is the record's own).
    std::vector<NetMainTaskInfo> NetDailyTaskItems;
    // A copy of the current task's line; only its Id is read back.
    NetMainTaskInfo CurMainTaskInfo;

    RECORD_FIELDS(NetMainTask, NetDailyTaskItems, CurMainTaskInfo)
};

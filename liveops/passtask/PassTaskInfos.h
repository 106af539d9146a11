#pragma once

#include "liveops/passtask/PassLocalTaskInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The live pass-task state: the current tasks by id and in display order, and the reset times.
struct PassTaskInfos
{
    std::map<std::int32_t, std::shared_ptr<PassLocalTaskInfo>> taskMap;
    std::vector<std::shared_ptr<PassLocalTaskInfo>> taskList;
    // Unix seconds of the next daily and weekly reset; 0 = not computed yet.
    std::int32_t nextDayUnix = 0;
    std::int32_t nextWeekUnix = 0;
    // Local dates (yyyymmdd) of the last daily reset and of the Sunday that began the week of the
    // last weekly reset: a reset happens once per new date (week) whatever the clock does.
    std::int32_t lastDayResetDate = 0;
    std::int32_t lastWeekResetDate = 0;

    // The task or nullptr.
    PassLocalTaskInfo* GetNetTaskInfoByTaskID(std::int32_t taskId) const;
    // Position in the list, or -1.
    int IndexOf(std::int32_t taskId) const;
};

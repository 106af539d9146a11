#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The main tasks, one after another.
class MainTaskTable : public BaseTable
{
public:
    // name of the task, shown after a prefix
    std::string TaskName;
    std::string HFDescription;
    // task type
    std::int32_t TaskType = 0;
    // target count
    std::int32_t TargetNum = 0;
    // progress counts only while the task is the current one, and stops at the target
    bool TaskReset = false;
    // reward id
    std::int32_t RewardId = 0;
    // count
    std::int32_t RewardNum = 0;
    // for a task without TaskReset: it finishes when an event carries exactly the target value (a
    // level or task id), not when a count reaches it
    bool IsSpecialId = false;

    GAME_TABLE_COLUMNS(MainTaskTable, TaskName, HFDescription, TaskType, TargetNum, TaskReset, RewardId,
                       RewardNum, IsSpecialId)
};

GAME_TABLE_CONTAINER(MainTask)

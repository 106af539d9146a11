#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The pass tasks.
class PassesTaskTable : public BaseTable
{
public:
    // task type
    std::int32_t TaskType = 0;
    // target count
    std::int32_t TargetNum = 0;
    bool TaskReset = false;
    std::int32_t TaskTitle = 0;
    std::string HFTaskTitle;
    std::int32_t ResetTime = 0;
    std::int32_t RewardId = 0;
    // activity points granted
    std::int32_t RewardNum = 0;
    // 2: a task of the paid track
    std::int32_t PassTaskType = 0;

    GAME_TABLE_COLUMNS(PassesTaskTable, TaskType, TargetNum, TaskReset, TaskTitle, HFTaskTitle, ResetTime,
                       RewardId, RewardNum, PassTaskType)
};

GAME_TABLE_CONTAINER(PassesTask)

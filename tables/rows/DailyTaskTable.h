/*
 * Declares the row type of a daily task, with zero or false defaults, and its container.
 */
#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// The daily tasks.
class DailyTaskTable : public BaseTable
{
public:
    std::int32_t Description = 0;
    // task type
    std::int32_t TaskType = 0;
    // target count
    std::int32_t RequiredQuantity = 0;
    bool TaskReset = false;
    // reward id
    std::int32_t RewardId = 0;
    // count
    std::int32_t RewardNum = 0;
    std::int32_t ReceiveType = 0;

    // Name a new field here too; the macro knows only the columns it is given.
    GAME_TABLE_COLUMNS(DailyTaskTable, Description, TaskType, RequiredQuantity, TaskReset, RewardId,
                       RewardNum, ReceiveType)
};

GAME_TABLE_CONTAINER(DailyTask)

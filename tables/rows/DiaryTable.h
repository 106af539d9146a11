#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The tasks of the magic-book diary event.
class DiaryTable : public BaseTable
{
public:
    // text id
    std::int32_t Description = 0;
    std::string HFDescription;
    // task type
    std::int32_t TaskType = 0;
    // target count
    std::int32_t TargetNum = 0;
    bool TaskReset = false;
    // reward id
    std::int32_t RewardId = 0;
    // count
    std::int32_t RewardNum = 0;
    // the task finishes when an event carries exactly the target value, which then becomes its
    // progress
    bool IsSpecialId = false;

    GAME_TABLE_COLUMNS(DiaryTable, Description, HFDescription, TaskType, TargetNum, TaskReset, RewardId,
                       RewardNum, IsSpecialId)
};

GAME_TABLE_CONTAINER(Diary)

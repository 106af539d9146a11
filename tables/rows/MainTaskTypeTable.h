#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// One row per task type (GameEnum.TaskType), shared by main tasks, daily tasks, pass tasks and
// diary tasks.
class MainTaskTypeTable : public BaseTable
{
public:
    // text id of the task description, a format with placeholders for the counts
    std::int32_t Description = 0;
    std::string HFDescription;
    // 2: the description's first placeholder takes the current count and the second the target;
    // otherwise its one placeholder takes the target
    std::int32_t DataNum = 0;
    // a new task of this type starts at a progress of 1
    bool Add = false;

    GAME_TABLE_COLUMNS(MainTaskTypeTable, Description, HFDescription, DataNum, Add)
};

GAME_TABLE_CONTAINER(MainTaskType)

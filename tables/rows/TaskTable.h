#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class TaskTable : public BaseTable
{
public:
    std::string HFDescription;
    std::int32_t Description = 0;
    std::int32_t ShowOrder = 0;
    std::int32_t TaskType = 0;
    bool Repeat = false;
    std::int32_t CompletionsNum = 0;
    std::vector<std::int32_t> TaskRewardItemId;
    std::vector<std::int32_t> TaskRewardItemNum;

    GAME_TABLE_COLUMNS(TaskTable, HFDescription, Description, ShowOrder, TaskType, Repeat, CompletionsNum,
                       TaskRewardItemId, TaskRewardItemNum)
};

GAME_TABLE_CONTAINER(Task)

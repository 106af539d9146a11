#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The soft-guide hints shown for a main task.
class SoftGuideTable : public BaseTable
{
public:
    std::int32_t CommandId = 0;
    // the main task for which the hint shows
    std::int32_t MainTaskId = 0;
    // task type passed with the show event
    std::int32_t TaskType = 0;
    // the state of the main task in which the hint shows
    std::int32_t ReceiveType = 0;
    std::string HF;
    std::int32_t DecoratorType = 0;

    GAME_TABLE_COLUMNS(SoftGuideTable, CommandId, MainTaskId, TaskType, ReceiveType, HF, DecoratorType)
};

GAME_TABLE_CONTAINER(SoftGuide)

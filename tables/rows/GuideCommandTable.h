#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The guide's commands: which control a step waits for and how.
class GuideCommandTable : public BaseTable
{
public:
    std::string Description;
    std::string Path;
    // after the tap, the next step waits WaitTime
    bool Delay = false;
    // seconds of that wait
    float WaitTime = 0.0f;
    // the target sits in a scrolling list that is scrolled to it before the step shows
    bool Location = false;

    GAME_TABLE_COLUMNS(GuideCommandTable, Description, Path, Delay, WaitTime, Location)
};

GAME_TABLE_CONTAINER(GuideCommand)

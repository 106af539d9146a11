#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// One mining tool as the mining record keeps it.
struct NetCubePropNetData
{
    // reward id of the tool: 1194 hoe, 1196 drill, 1197 bomb
    std::int32_t id = 0;
    double curCount = 0.0;
    // rewarded ads watched for this tool today
    std::int32_t curAdCount = 0;
    // recovery maximum, without its bonus
    double maxCount = 0.0;
    // bonus to the maximum (hoe only)
    double maxCountAdd = 0.0;
    // fraction taken off the recovery period (hoe only)
    double recoverAccCD = 0.0;
    // Unix seconds at which the current recovery period started
    std::int32_t lastTakeTime = 0;

    RECORD_FIELDS(NetCubePropNetData, id, curCount, curAdCount, maxCount, maxCountAdd, recoverAccCD,
                  lastTakeTime)
};

#pragma once

#include "core/save/RecordFields.h"
#include "mining/records/NetCubeInfo.h"
#include "mining/records/NetCubePropNetData.h"

#include <cstdint>
#include <optional>
#include <vector>

// The mining record (kind 20): depth, stone, the three tools and the board row-major
// (21 rows of 6 cells).
struct NetCubeMapMgr
{
    // rows scrolled since the board was first made
    std::int32_t allMoveCount = 0;
    // rows scrolled since the last refill (0..6)
    std::int32_t curMoveCount = 0;
    // stone balance
    double mineNetData = 0.0;
    // stone power; each produced stone yields power + 1
    double mineNetPower = 0.0;
    std::optional<NetCubePropNetData> hoeNetData;
    std::optional<NetCubePropNetData> drillNetData;
    std::optional<NetCubePropNetData> bombNetData;
    std::vector<NetCubeInfo> netMapCube;
    // Local date (yyyymmdd) of the last daily reset of the tools' ad counts.
    std::int32_t lastResetDate = 0;

    RECORD_FIELDS(NetCubeMapMgr, allMoveCount, curMoveCount, mineNetData, mineNetPower, hoeNetData,
                  drillNetData, bombNetData, netMapCube, lastResetDate)
};

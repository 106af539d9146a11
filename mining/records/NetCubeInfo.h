#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>
#include <vector>

// One board cell as the mining record keeps it.
struct NetCubeInfo
{
    // MineRewardTable row id (1001..1006)
    std::int32_t id = 0;
    // CubeType
    std::int32_t type = 0;
    // row, −1 for the shared empty cell
    std::int32_t x = 0;
    // column, −1 for the shared empty cell
    std::int32_t y = 0;
    // hits left
    std::int32_t curLife = 0;
    bool isLive = false;
    // reached by a special-block search
    bool isVisit = false;
    // its rewards were granted
    bool isTaked = false;
    // hidden from the hoe
    bool isLocked = true;
    // piece number inside a special block
    std::int32_t indexOfSpecial = 0;
    // rolled indexes into the row's RewardId / RewardNum / IconId
    std::vector<std::int32_t> curRewardIndex;

    RECORD_FIELDS(NetCubeInfo, id, type, x, y, curLife, isLive, isVisit, isTaked, isLocked, indexOfSpecial,
                  curRewardIndex)
};

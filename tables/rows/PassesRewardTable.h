#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// The pass levels with a free and a paid reward each.
class PassesRewardTable : public BaseTable
{
public:
    std::int32_t Lv = 0;
    std::int32_t ActivityId = 0;
    // activity points needed for the level
    std::int32_t ActivityNeed = 0;
    // reward id of the free track; a negative value names a reward box
    std::int32_t RewardId = 0;
    // its count
    std::int32_t RewardNum = 0;
    // reward id of the paid track, negative as above
    std::int32_t VipRewardId = 0;
    // its count
    std::int32_t VipRewardNum = 0;

    GAME_TABLE_COLUMNS(PassesRewardTable, Lv, ActivityId, ActivityNeed, RewardId, RewardNum, VipRewardId,
                       VipRewardNum)
};

GAME_TABLE_CONTAINER(PassesReward)

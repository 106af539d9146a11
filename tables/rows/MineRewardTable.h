#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// The cube kinds: how hard they are and what they give.
class MineRewardTable : public BaseTable
{
public:
    // cube kind, saved with the cell
    std::int32_t Type = 0;
    // hits needed to break the cube
    std::int32_t ByAttackTimes = 0;
    // the cube gives a reward when broken
    bool RefreshReward = false;
    // how many rewards are rolled
    std::int32_t RewardTypeNum = 0;
    std::vector<std::int32_t> IconId;
    // reward ids that can be rolled
    std::vector<std::int32_t> RewardId;
    // weight of each (same index)
    std::vector<float> RewardProbabilityPercent;
    // count of each (same index)
    std::vector<std::int32_t> RewardNum;
    bool Vision = false;

    GAME_TABLE_COLUMNS(MineRewardTable, Type, ByAttackTimes, RefreshReward, RewardTypeNum, IconId, RewardId,
                       RewardProbabilityPercent, RewardNum, Vision)
};

GAME_TABLE_CONTAINER(MineReward)

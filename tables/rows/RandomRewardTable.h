#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Random reward boxes.
class RandomRewardTable : public BaseTable
{
public:
    // the kind of box, matched by the reader
    std::int32_t RewardType = 0;
    // the reward ids that the box can give
    std::vector<std::int32_t> RewardId;
    // the weight of each entry
    std::vector<float> RewardProbabilityPercent;
    // the count of each entry
    std::vector<std::int32_t> RewardNum;

    GAME_TABLE_COLUMNS(RandomRewardTable, RewardType, RewardId, RewardProbabilityPercent, RewardNum)
};

GAME_TABLE_CONTAINER(RandomReward)

#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// The milestone rewards of the diary event.
class DiaryLvRewardTable : public BaseTable
{
public:
    // finished diary tasks needed
    std::int32_t NeedTaskNum = 0;
    // reward ids; a negative value names a reward box
    std::vector<std::int32_t> RewardId;
    // sprite number of the milestone's icon in the icon atlas
    std::int32_t RewardIconId = 0;
    // counts (same index)
    std::vector<std::int32_t> RewardNum;

    GAME_TABLE_COLUMNS(DiaryLvRewardTable, NeedTaskNum, RewardId, RewardIconId, RewardNum)
};

GAME_TABLE_CONTAINER(DiaryLvReward)

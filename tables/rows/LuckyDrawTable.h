#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// The lucky wheel; the system reads row 101 (FixedRows::LuckyDraw).
class LuckyDrawTable : public BaseTable
{
public:
    // spins a day
    std::int32_t LuckyDrawLimit = 0;
    // minutes between two spins
    std::int32_t LuckyDrawTime = 0;
    // reward id of each segment
    std::vector<std::int32_t> RewardId;
    // count of each segment
    std::vector<std::int32_t> RewardNum;
    // weight of each segment
    std::vector<float> RewardProbabilityPercent;

    GAME_TABLE_COLUMNS(LuckyDrawTable, LuckyDrawLimit, LuckyDrawTime, RewardId, RewardNum,
                       RewardProbabilityPercent)
};

GAME_TABLE_CONTAINER(LuckyDraw)

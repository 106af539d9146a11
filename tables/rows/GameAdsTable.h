#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Rewarded-ad placements with a daily limit. Row 101 (FixedRows::HeroScreenAds) is the hero
// screen's daily ad; the mining tools find their row by its AdsRewardId.
class GameAdsTable : public BaseTable
{
public:
    // ads that can be watched a day
    std::int32_t DayAdsLimit = 0;
    // reward id granted per ad
    std::int32_t AdsRewardId = 0;
    // count granted per ad
    std::int32_t AdsRewardNum = 0;
    // the day's count restarts at the day change
    bool ZeroReset = false;

    GAME_TABLE_COLUMNS(GameAdsTable, DayAdsLimit, AdsRewardId, AdsRewardNum, ZeroReset)
};

GAME_TABLE_CONTAINER(GameAds)

#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Tiers of the blessings' total ad count; each tier adds two attribute bonuses.
class AdsLvUpTable : public BaseTable
{
public:
    std::int32_t Lv = 0;
    std::int32_t NeedAdsNum = 0;
    // total ads watched from which the tier holds
    std::int32_t TotalAdsNum = 0;
    // attribute of the first bonus
    std::int32_t AttributionType1 = 0;
    // first bonus
    float Value1Percent = 0.0f;
    // attribute of the second bonus
    std::int32_t AttributionType2 = 0;
    // second bonus
    float Value2Percent = 0.0f;

    GAME_TABLE_COLUMNS(AdsLvUpTable, Lv, NeedAdsNum, TotalAdsNum, AttributionType1, Value1Percent,
                       AttributionType2, Value2Percent)
};

GAME_TABLE_CONTAINER(AdsLvUp)

#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Blessings: buffs bought with rewarded ads, levelled by the number of ads watched.
class BlessingTable : public BaseTable
{
public:
    // text id
    std::int32_t Name = 0;
    std::string HFName;
    // text id
    std::int32_t Description = 0;
    std::string HFDescription;
    // attribute of the factor
    std::int32_t AttributionType = 0;
    // factor at level 1
    float InitialValuePercent = 0.0f;
    // level before any ad
    std::int32_t InitialLv = 0;
    // ads per level: level = InitialLv + total ads ÷ LvUpCost (0: no levels from ads; −1: minus the
    // total)
    std::int32_t LvUpCost = 0;
    // highest level
    std::int32_t MaxLvLimit = 0;
    // how long a blessing lasts after an ad, in seconds
    std::int32_t LastTime = 0;
    std::int32_t CostAdsNum = 0;
    std::int32_t DayAdsLimit = 0;
    // factor added per level
    float LvUpIncrementPercent = 0.0f;

    GAME_TABLE_COLUMNS(BlessingTable, Name, HFName, Description, HFDescription, AttributionType,
                       InitialValuePercent, InitialLv, LvUpCost, MaxLvLimit, LastTime, CostAdsNum,
                       DayAdsLimit, LvUpIncrementPercent)
};

GAME_TABLE_CONTAINER(Blessing)

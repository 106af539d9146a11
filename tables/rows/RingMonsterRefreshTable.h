/*
 * Declares a row of public fields that start empty or at zero, then names them again for the
 * column macro and declares the table's container. The list columns are independent vectors, so
 * nothing in the row type itself makes their lengths agree.
 */
#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class RingMonsterRefreshTable : public BaseTable
{
public:
    std::string HFDescription;
    std::int32_t MonsterNum = 0;
    std::int32_t MonsterType = 0;
    std::vector<std::int32_t> MonsterId;
    std::vector<std::int32_t> PreAttributionNum;
    std::vector<float> PreAttributionNumProbilityPercent;
    std::vector<std::int32_t> PreAttributionId;
    std::vector<float> PreAttributionTypeProbilityPercent;
    std::int32_t AdsRefreshLimit = 0;

    // The list repeats the fields in declaration order.
    GAME_TABLE_COLUMNS(RingMonsterRefreshTable, HFDescription, MonsterNum, MonsterType, MonsterId,
                       PreAttributionNum, PreAttributionNumProbilityPercent, PreAttributionId,
                       PreAttributionTypeProbilityPercent, AdsRefreshLimit)
};

GAME_TABLE_CONTAINER(RingMonsterRefresh)

#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The idle rewards; row 101 is the normal reward, row 102 the extra (ad) reward
// (FixedRows::PlacementNormal, PlacementExtra).
class PlacementTable : public BaseTable
{
public:
    std::int32_t Description = 0;
    std::string HFDescription;
    // reward id of the idle coins
    std::int32_t RewardId = 0;
    // coins per minute, as a factor of the base coin count
    float OutputFrequencyPercent = 0.0f;
    // most minutes that accrue (time away is counted in whole minutes, any part of a minute as a
    // whole one)
    std::int32_t MaxTimeLimit = 0;
    std::int32_t ReceiveCondition = 0;
    // minutes before a collection is offered
    std::int32_t IntervalTime = 0;
    // main-line level from which EquipmentRewardId replaces PreEquipmentRewardId
    std::int32_t MonsterRefreshId = 0;
    // reward ids of the item rolls before that level
    std::vector<std::int32_t> PreEquipmentRewardId;
    // reward ids of the item rolls from that level
    std::vector<std::int32_t> EquipmentRewardId;
    // minutes per item roll (rolls = ⌈minutes away ÷ TimeInterval⌉)
    std::int32_t TimeInterval = 0;
    // most item rolls
    std::int32_t NumLimit = 0;

    GAME_TABLE_COLUMNS(PlacementTable, Description, HFDescription, RewardId, OutputFrequencyPercent,
                       MaxTimeLimit, ReceiveCondition, IntervalTime, MonsterRefreshId, PreEquipmentRewardId,
                       EquipmentRewardId, TimeInterval, NumLimit)
};

GAME_TABLE_CONTAINER(Placement)

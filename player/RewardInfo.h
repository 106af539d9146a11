#pragma once

#include "core/GameEnum.h"

#include <cstdint>
#include <string>
#include <vector>

class RewardTable;
class TableManager;

// One reward line as the reward screens show it: the reward row, its icon, description,
// quality frame and an amount.
class RewardInfo
{
public:
    // The reward row whose Id is itemId, else the first whose ItemId is itemId (an item id);
    // neither: an empty line (no row, RewardId 0, Count 0).
    RewardInfo(std::int32_t itemId, TableManager* tableManager);

    void SetCount(double count) { Count = count; }

    // Every reward row, filled by the first line built; emptied when their table manager frees them.
    static std::vector<const RewardTable*> allTables;

    GameEnum::QualityType QualityType = GameEnum::QualityType::None;
    std::string QualityIcon;
    std::int32_t RewardId = 0;
    // the art row's IconId as decimal text
    std::string Icon;
    double Count = 0.0;
    GameEnum::RewardType RewardType = GameEnum::RewardType::None;
    const RewardTable* Table = nullptr;
    std::string Des;
};

#pragma once

#include "ui/panels/PanelParamBase.h"

#include <cstdint>

// Opens the dungeon victory panel with the reward of the level just won (already granted).
class ChapterResultPanelParam : public PanelParamBase
{
public:
    ChapterResultPanelParam(std::int32_t rewardId, double rewardCount)
        : RewardId(rewardId), RewardCount(rewardCount)
    {
    }

    std::int32_t RewardId = 0;
    double RewardCount = 0.0;
};

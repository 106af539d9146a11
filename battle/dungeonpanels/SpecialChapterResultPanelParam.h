#pragma once

#include "player/RewardInfo.h"
#include "ui/panels/PanelParamBase.h"

#include <cstdint>
#include <memory>
#include <vector>

// Opens the traits result panel: the level's draws (RewardCount at luck level RewardLv), the
// best damage and the fixed reward. Rewards holds the lines the stage drew and granted at the
// end of the run, fixed reward first; the panel only shows them.
class SpecialChapterResultPanelParam : public PanelParamBase
{
public:
    std::int32_t RewardLv = 0;
    std::int32_t RewardCount = 0;
    double MaxAtk = 0.0;
    std::shared_ptr<::RewardInfo> RewardInfo;
    std::vector<::RewardInfo> Rewards;
};

#pragma once

#include "engine/core/Action.h"
#include "player/RewardInfo.h"
#include "ui/panels/PanelParamBase.h"

#include <optional>
#include <vector>

// The open arguments of the common reward screen: the lines to show (none: an empty screen)
// and what runs once it has closed.
class CommonRewardPanelParam : public PanelParamBase
{
public:
    std::optional<std::vector<RewardInfo>> RewardInfos;
    engine::Action<> CloseEvent;
};

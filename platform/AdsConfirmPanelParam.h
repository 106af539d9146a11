#pragma once

#include "engine/core/Action.h"
#include "engine/core/Math.h"
#include "player/RewardInfo.h"
#include "ui/panels/PanelParamBase.h"

#include <optional>

// The open arguments of the ad-confirm dialog.
class AdsConfirmPanelParam : public PanelParamBase
{
public:
    // The reward the ad would give.
    std::optional<::RewardInfo> RewardInfo;
    // Called on confirm with the world position of the shown reward item.
    engine::Action<engine::Vector3> ConfirmBtnEvent;
};

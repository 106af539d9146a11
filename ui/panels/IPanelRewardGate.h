#pragma once

#include "engine/core/Action.h"

#include <vector>

namespace LumoFrameWork
{
class UIManager;
}

class RewardInfo;

// What UIBasePanel::HandeCommonRewardPanel calls: the common reward screen, which shows the
// player's reward lines and so lives above the UI. The screens' panel hook fills each panel's
// gate.
class IPanelRewardGate
{
public:
    virtual ~IPanelRewardGate() = default;

    // Opens the common reward screen through uiMgr with a copy of rewardInfos; takeAction runs
    // once that screen closes. The rewards are credited already: the screen only shows them.
    virtual void HandeCommonRewardPanel(LumoFrameWork::UIManager* uiMgr,
                                        const std::vector<RewardInfo>& rewardInfos,
                                        engine::Action<> takeAction) = 0;
};

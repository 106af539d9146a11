#pragma once

#include "liveops/placement/PlacementRewardView.h"

// The extra idle-reward screen's template: the coins and the ad button.
class ExtraPanelView : public PlacementRewardView
{
public:
    UIButton* AdBtn = nullptr;

    void Init() override;
    void ShowInfo(double rewardCoinCount);

    static void Register();
};

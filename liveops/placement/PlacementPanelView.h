#pragma once

#include "liveops/placement/PlacementRewardView.h"

#include <string>

// The idle-reward screen's template: the minutes, the coins, the rate, the extra button or, while
// the extra waits, the no-extra button with the wait, and the collect button.
class PlacementPanelView : public PlacementRewardView
{
public:
    MyText* CollectTimeTxt = nullptr;
    MyText* NoExtraTimeTxt = nullptr;
    MyText* SpeedTxt = nullptr;
    UIButton* ExtraBtn = nullptr;
    UIButton* PlacementBtn = nullptr;
    UIButton* NoExtraBtn = nullptr;

    void Init() override;
    void ShowInfo(const std::string& collectContent, double rewardCoinCount, bool canTakeExtra,
                  const std::string& takeExtraRemainTimeContent, const std::string& speed);

    static void Register();
};

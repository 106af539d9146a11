#pragma once

#include "engine/core/Math.h"
#include "ui/panels/UIViewBase.h"

#include <vector>

namespace engine
{
class Image;
}

class MyText;
class RewardInfo;
class RewardItem;
class UIButton;

// What both idle-reward screens' templates share: the close button ("Panel/CloseBtn"), the
// reward icon the coins fly from ("Panel/RewardIcon"), the coin text ("Panel/RewardTxt") and the
// reward grid (the RewardItem cells below "Panel/Content").
class PlacementRewardView : public UIViewBase
{
public:
    UIButton* CloseBtn = nullptr;
    engine::Image* RewardIcon = nullptr;
    MyText* RewardTxt = nullptr;
    std::vector<RewardItem*> Cells;

    void Init() override;
    // One cell per line, in order; the cells beyond the list are hidden, lines beyond the cells
    // are not shown (logged).
    void ShowReward(const std::vector<RewardInfo>& infos);
    // The reward icon's world position (the origin without one).
    engine::Vector3 RewardPos() const;

    // The coins as a big number, truncated to an integer below 1,000.
    static std::string CoinText(double coins);
};

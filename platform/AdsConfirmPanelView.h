#pragma once

#include "engine/core/Math.h"
#include "ui/panels/UIViewBase.h"

namespace engine
{
class GameObject;
}

class RewardInfo;
class RewardItem;
class UIButton;

// The view of the ad-confirm dialog: a close and a confirm button and the reward cell, found
// by path below the view's own object.
class AdsConfirmPanelView : public UIViewBase
{
public:
    UIButton* CloseBtn = nullptr;
    UIButton* ConfirmBtn = nullptr;
    // The reward cell's object ("Panel/RewardItem").
    engine::GameObject* rewardItem = nullptr;
    // The reward cell on that object.
    RewardItem* rewardItemCell = nullptr;

    void Init() override;
    // Shows the reward in the cell: its frame and icon from the Icon atlas, quality, type and
    // amount, no "X" and no description.
    void SetData(const RewardInfo& info);
    // The world position of the reward cell (the origin without one).
    engine::Vector3 FlyPos() const;

    static void Register();
};

#pragma once

#include "engine/core/Math.h"
#include "ui/panels/UIViewBase.h"

namespace engine
{
class GameObject;
}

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

    void Init() override;
    // The world position of the reward cell (the origin without one).
    engine::Vector3 FlyPos() const;

    static void Register();
};

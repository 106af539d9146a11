#pragma once

#include "engine/core/Math.h"
#include "screens/rewards/RewardPanelView.h"

namespace engine
{
class Transform;
}

// The common reward screen's view: the reward grid in a scroll view, its cells under
// "Panel/ScrollView/Viewport/Content" (the grid's own "Panel/Content" stays hidden).
class CommonRewardPanelView : public RewardPanelView
{
public:
    // "Panel/ScrollView": where the coin and gem fly-ins start.
    engine::Transform* title = nullptr;

    void Init() override;
    // The world position of title (the origin without one).
    engine::Vector3 FlyPos() const;

    static void Register();
};

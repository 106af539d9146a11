#pragma once

#include "battle/views/SpineBaseView.h"
#include "engine/core/Handle.h"

namespace LumoFrameWork
{

// A skeletal view on one kind of skeleton component (world or UI): it takes the component on its
// object, else on its first child, and a pause holds the skeleton's animation. Made for
// engine::SkeletonAnimation and engine::SkeletonGraphic only.
template <class TSkeleton> class SkeletonViewOf : public SpineBaseView
{
public:
    void Init() override;
    void Dispose() override;
    // Base, then the animation's time scale 0 or 1.
    void Pause(bool pause) override;

    TSkeleton* SpineAnimation() const { return m_SpineAnimation.Get(); }
    bool HasSpine() const override;

private:
    engine::Handle<TSkeleton> m_SpineAnimation;
};

} // namespace LumoFrameWork

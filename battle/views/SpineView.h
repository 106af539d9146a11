#pragma once

#include "battle/views/SpineBaseView.h"
#include "engine/core/Handle.h"

namespace engine
{
class SkeletonAnimation;
}

namespace LumoFrameWork
{

// The world-side skeletal view: a SkeletonAnimation on its object (or its first child).
class SpineView : public SpineBaseView
{
public:
    void Init() override;
    void Dispose() override;
    // Base, then the animation's time scale 0 or 1.
    void Pause(bool pause) override;

    engine::SkeletonAnimation* SpineAnimation() const;
    bool HasSpine() const override;
    bool PlayAnim(std::string_view animName, bool loop, float speed, const engine::Action<>& finish = {},
                  const SpineEventCallBack& eventCallBack = {}) override;
    using SpineBaseView::PlayAnim;
    bool TryGetBonePosition(std::string_view boneName, engine::Vector3& position) const override;
    using SpineBaseView::TryGetBonePosition;

private:
    engine::Handle<engine::SkeletonAnimation> m_SpineAnimation;
};

} // namespace LumoFrameWork

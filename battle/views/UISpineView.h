#pragma once

#include "battle/views/SpineBaseView.h"
#include "engine/core/Handle.h"

namespace engine
{
class SkeletonGraphic;
}

namespace LumoFrameWork
{

// The UI-side skeletal view: a SkeletonGraphic on its object (or its first child).
class UISpineView : public SpineBaseView
{
public:
    void Init() override;
    void Dispose() override;
    // Base, then the animation's time scale 0 or 1.
    void Pause(bool pause) override;

    engine::SkeletonGraphic* SpineAnimation() const;
    bool HasSpine() const override;
    bool PlayAnim(std::string_view animName, bool loop, float speed, const engine::Action<>& finish = {},
                  const SpineEventCallBack& eventCallBack = {}) override;
    using SpineBaseView::PlayAnim;
    bool TryGetBonePosition(std::string_view boneName, engine::Vector3& position) const override;
    using SpineBaseView::TryGetBonePosition;

private:
    engine::Handle<engine::SkeletonGraphic> m_SpineAnimation;
};

} // namespace LumoFrameWork

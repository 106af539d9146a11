#pragma once

#include "battle/views/SkeletonViewOf.h"

namespace engine
{
class SkeletonGraphic;
}

namespace LumoFrameWork
{

// The UI-side skeletal view: a SkeletonGraphic on its object (or its first child).
class UISpineView : public SkeletonViewOf<engine::SkeletonGraphic>
{
public:
    bool PlayAnim(std::string_view animName, bool loop, float speed, const engine::Action<>& finish = {},
                  const SpineEventCallBack& eventCallBack = {}) override;
    using SpineBaseView::PlayAnim;
    bool TryGetBonePosition(std::string_view boneName, engine::Vector3& position) const override;
    using SpineBaseView::TryGetBonePosition;
};

} // namespace LumoFrameWork

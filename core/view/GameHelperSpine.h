#pragma once

#include "core/GameEnum.h"
#include "engine/core/Action.h"

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Bone;
class SkeletonAnimation;
class SkeletonGraphic;
} // namespace engine

// Starting skeletal animations on views, with completion and event callbacks.
namespace GameHelper
{

using SpineEventCallBack = engine::Action<GameEnum::SpineEvent>;

// A UI skeleton: from the setup pose, tracks cleared, animName on track 0 at speed. finish is
// called at each completion (every loop of a looping animation), at once when the graphic has
// no skeleton. eventCallBack hears the animation's events as SpineEvent values.
// spineEventNames is not read.
void PlayAnim(engine::SkeletonGraphic* skeletonGraphic, std::string_view animName, bool loop, float speed,
              const engine::Action<>& finish, const SpineEventCallBack& eventCallBack = {},
              const std::vector<std::string>& spineEventNames = {});

// A world skeleton: the same, with the world transforms recomputed after the reset when
// resetWordTrans. An animation that cannot be set is logged; no callback is kept then.
void PlayAnim(engine::SkeletonAnimation* skeletonAnim, std::string_view animName, bool loop, float speed,
              const engine::Action<>& finish, bool resetWordTrans,
              const SpineEventCallBack& eventCallBack = {},
              const std::vector<std::string>& spineEventNames = {});

// The bone of that name in a world skeleton; nullptr without a skeleton or such a bone.
engine::Bone* GetBone(engine::SkeletonAnimation* skeletonAnim, std::string_view boneName);

// The bone of a battle view's skeleton (any view with a SpineAnimation() getter).
template <class View>
requires requires(View& view)
{
    {
        view.SpineAnimation()
        } -> std::convertible_to<engine::SkeletonAnimation*>;
}
engine::Bone* GetBone(View* view, std::string_view boneName)
{
    return view != nullptr
               ? GetBone(static_cast<engine::SkeletonAnimation*>(view->SpineAnimation()), boneName)
               : nullptr;
}

} // namespace GameHelper

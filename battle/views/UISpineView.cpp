/*
 * Plays animations and locates bones on a UI skeleton, with the component found by the
 * SkeletonViewOf base. Both methods check HasSpine before they touch the skeleton and return false
 * when it fails.
 */
#include "battle/views/UISpineView.h"

#include "core/view/GameHelperSpine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace LumoFrameWork
{

bool UISpineView::PlayAnim(std::string_view animName, bool loop, float speed, const engine::Action<>& finish,
                           const SpineEventCallBack& eventCallBack)
{
    engine::SkeletonGraphic* graphic = SpineAnimation();
    // HasSpine also covers a null graphic, so the right side may dereference it.
    if (!HasSpine() || graphic->GetSkeletonData()->FindAnimation(animName) == nullptr)
    {
        engine::Log::Error("UISpineView.PlayAnim: " + Name + " has no animation \"" + std::string(animName) +
                           "\"");
        return false;
    }
    GameHelper::PlayAnim(graphic, animName, loop, speed, finish, eventCallBack);
    return true;
}

// A UI skeleton is drawn at SkeletonGraphic::UnitsPerSkeletonUnit canvas units per skeleton unit.
bool UISpineView::TryGetBonePosition(std::string_view boneName, engine::Vector3& position) const
{
    engine::SkeletonGraphic* graphic = SpineAnimation();
    if (!HasSpine()) return false;
    const engine::Bone* bone = graphic->GetSkeleton()->FindBone(boneName);
    if (bone == nullptr) return false;
    const float unit = engine::SkeletonGraphic::UnitsPerSkeletonUnit;
    // Scaling comes before the transform because TransformPoint expects the graphic's local canvas
    // units: a bone at (2, 3) goes in as (2 * unit, 3 * unit, 0).
    position = graphic->GetTransform()->TransformPoint(
        engine::Vector3{bone->WorldX() * unit, bone->WorldY() * unit, 0.0f});
    return true;
}

} // namespace LumoFrameWork

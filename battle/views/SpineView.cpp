/*
 * Plays animations and locates bones on a world skeleton through GameHelper, reporting a missing
 * animation or bone by returning false.
 */
#include "battle/views/SpineView.h"

#include "core/view/GameHelperSpine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace LumoFrameWork
{

bool SpineView::PlayAnim(std::string_view animName, bool loop, float speed, const engine::Action<>& finish,
                         const SpineEventCallBack& eventCallBack)
{
    engine::SkeletonAnimation* anim = SpineAnimation();
    // HasSpine is tested first so that the skeleton data is read only when there is some; a
    // missing skeleton and an unknown name end in the same error.
    if (!HasSpine() || anim->GetSkeletonData()->FindAnimation(animName) == nullptr)
    {
        engine::Log::Error("SpineView.PlayAnim: " + Name + " has no animation \"" + std::string(animName) +
                           "\"");
        return false;
    }
    GameHelper::PlayAnim(anim, animName, loop, speed, finish, false, eventCallBack);
    return true;
}

bool SpineView::TryGetBonePosition(std::string_view boneName, engine::Vector3& position) const
{
    engine::SkeletonAnimation* anim = SpineAnimation();
    const engine::Bone* bone = GameHelper::GetBone(anim, boneName);
    if (bone == nullptr) return false;
    // The bone's coordinates are relative to the skeleton's object, so that object's transform
    // carries them into the world, with z = 0 in its local space.
    position = anim->GetTransform()->TransformPoint(engine::Vector3{bone->WorldX(), bone->WorldY(), 0.0f});
    return true;
}

} // namespace LumoFrameWork

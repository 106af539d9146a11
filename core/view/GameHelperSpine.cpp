/*
 * Starts an animation on track 0 of a Spine skeleton component and looks up bones. Both PlayAnim
 * forms check the component, restore the setup pose, clear the tracks and drop the earlier event
 * hooks; StartTrack then sets the animation, speed, finish callback and new hooks. A failure in
 * StartTrack is logged by the caller, which knows the component.
 */
#include "core/view/GameHelperSpine.h"

#include "core/ActionExtentions.h"
#include "core/view/SpineEventHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <string>

namespace GameHelper
{

namespace
{

// Accepts null, because the SkeletonAnimation form builds its error text before it has a usable
// component.
std::string ObjectName(const engine::Component* component)
{
    return component != nullptr && component->GetGameObject() != nullptr ? component->GetGameObject()->Name()
                                                                         : std::string("(none)");
}

// Steps 3 and 4 of both forms, once the skeleton is in its setup pose. False when the
// animation could not be set (error in `error`).
bool StartTrack(engine::Component* host, engine::AnimationState& state, std::string_view animName, bool loop,
                float speed, const engine::Action<>& finish, const SpineEventCallBack& eventCallBack,
                std::string& error)
{
    const engine::TrackEntryResult result = state.SetAnimation(0, animName, loop);
    if (!result)
    {
        // Leaves before speed, finish and hooks are touched, so finish is not called for an
        // animation that could not be set.
        error = result.Error;
        return false;
    }
    // The speed is set on the whole state, not on the entry, so each start has to set it again.
    state.SetTimeScale(speed);
    engine::TrackEntry* entry = result.Entry;
    // Captured by value, since the entry outlives this call's reference parameter; it is attached
    // whether or not the animation loops.
    if (finish)
        entry->OnComplete.Add([finish](engine::TrackEntry*) { ActionExtentions::SafeInvoke(finish); });
    entry->SetTrackTime(0.0f);
    SpineEventHooks::Replace(host, state, entry, eventCallBack);
    return true;
}

} // namespace

void PlayAnim(engine::SkeletonGraphic* skeletonGraphic, std::string_view animName, bool loop, float speed,
              const engine::Action<>& finish, const SpineEventCallBack& eventCallBack,
              const std::vector<std::string>& /*spineEventNames*/)
{
    if (skeletonGraphic == nullptr || !skeletonGraphic->IsValid())
    {
        if (skeletonGraphic == nullptr) engine::Log::Error("GameHelper.PlayAnim: no skeleton graphic");
        // Runs finish even though nothing plays, so a caller waiting for the end can go on.
        ActionExtentions::SafeInvoke(finish);
        return;
    }
    engine::Skeleton* skeleton = skeletonGraphic->GetSkeleton();
    engine::AnimationState* state = skeletonGraphic->GetAnimationState();
    // Clearing tracks leaves the last applied pose in place; this reset keeps the old animation's
    // changes out of the new one.
    skeleton->SetToSetupPose();
    state->ClearTracks();
    SpineEventHooks::Drop(skeletonGraphic, *state);
    std::string error;
    if (!StartTrack(skeletonGraphic, *state, animName, loop, speed, finish, eventCallBack, error))
        engine::Log::Error(" Game Helper Animation 异常：" + ObjectName(skeletonGraphic) + "  动画缺失：" +
                           error);
}

void PlayAnim(engine::SkeletonAnimation* skeletonAnim, std::string_view animName, bool loop, float speed,
              const engine::Action<>& finish, bool resetWordTrans, const SpineEventCallBack& eventCallBack,
              const std::vector<std::string>& /*spineEventNames*/)
{
    if (skeletonAnim == nullptr || !skeletonAnim->IsValid())
    {
        engine::Log::Error(
            " Game Helper Animation 异常：" + ObjectName(skeletonAnim) + "  动画缺失：" +
            std::string(skeletonAnim == nullptr ? "no skeleton animation" : "no skeleton data"));
        // Unlike the SkeletonGraphic form, this one returns without running finish.
        return;
    }
    engine::Skeleton* skeleton = skeletonAnim->GetSkeleton();
    engine::AnimationState* state = skeletonAnim->GetAnimationState();
    skeleton->SetToSetupPose();
    state->ClearTracks();
    SpineEventHooks::Drop(skeletonAnim, *state);
    // World transforms are derived from the local pose; updating them here lets bones read before
    // the next animation update show the setup pose.
    if (resetWordTrans) skeleton->UpdateWorldTransform();
    std::string error;
    if (!StartTrack(skeletonAnim, *state, animName, loop, speed, finish, eventCallBack, error))
        engine::Log::Error(" Game Helper Animation 异常：" + ObjectName(skeletonAnim) + "  动画缺失：" +
                           error);
}

engine::Bone* GetBone(engine::SkeletonAnimation* skeletonAnim, std::string_view boneName)
{
    if (skeletonAnim == nullptr || !skeletonAnim->IsValid()) return nullptr;
    return skeletonAnim->GetSkeleton()->FindBone(boneName);
}

} // namespace GameHelper

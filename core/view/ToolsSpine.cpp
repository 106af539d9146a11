/*
 * Drives track 0 of skeleton components in two ways: freezing an animation on its first frame, or
 * playing one with a completion callback. Both ResetAni overloads reduce their component to an
 * owner, a skeleton and a state and share ResetAnimation. PlayUISpineAnim works on the state
 * directly and first drops the event hook an earlier play left in SpineEventHooks.
 */
#include "core/view/ToolsSpine.h"

#include "core/helpers/ToolsNotify.h"
#include "core/view/SpineEventHooks.h"
#include "engine/core/Log.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"

#include <string>

namespace Tools
{
namespace
{

void ResetAnimation(const engine::Component* owner, engine::Skeleton* skeleton, engine::AnimationState* state,
                    std::string_view name)
{
    // Null components from both overloads end here silently; a component without a skeleton is
    // logged instead.
    if (owner == nullptr) return;
    if (skeleton == nullptr || state == nullptr)
    {
        engine::Log::Error("Tools.ResetAni: " + owner->DebugName() + " has no skeleton");
        return;
    }
    const engine::TrackEntryResult entry = state->SetAnimation(0, name, false);
    if (!entry)
    {
        engine::Log::Error("Tools.ResetAni: " + owner->DebugName() + ": " + entry.Error);
        return;
    }
    entry->SetTrackTime(0.0f);
    // Time scale 0 keeps later updates from advancing the entry, so the pose applied below stays.
    entry->SetTimeScale(0.0f);
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
}

} // namespace

void ResetAni(engine::SkeletonAnimation* ani, std::string_view name)
{
    ResetAnimation(ani, ani != nullptr ? ani->GetSkeleton() : nullptr,
                   ani != nullptr ? ani->GetAnimationState() : nullptr, name);
}

void ResetAni(engine::SkeletonGraphic* ani, std::string_view name)
{
    ResetAnimation(ani, ani != nullptr ? ani->GetSkeleton() : nullptr,
                   ani != nullptr ? ani->GetAnimationState() : nullptr, name);
}

void PlayUISpineAnim(engine::SkeletonGraphic* skeletonGraphic, GameEnum::SpineAnimState state, int loop,
                     engine::Action<> callBack)
{
    if (skeletonGraphic == nullptr) return;
    // Done before the skeleton check, so the touch target goes off even when nothing can be
    // played.
    skeletonGraphic->SetRaycastTarget(false);
    engine::AnimationState* animationState = skeletonGraphic->GetAnimationState();
    if (animationState == nullptr)
    {
        engine::Log::Error("Tools.PlayUISpineAnim: " + skeletonGraphic->DebugName() + " has no skeleton");
        return;
    }
    // The track is replaced, so an event hook of an earlier PlayAnim has nothing left to serve.
    SpineEventHooks::Drop(skeletonGraphic, *animationState);
    // Only a loop value of exactly 1 repeats; 0, 2 or -1 play once.
    const engine::TrackEntryResult entry =
        animationState->SetAnimation(0, GameEnum::ToString(state), loop == 1);
    // The old hook is already gone at this point, and callBack is never notified for an animation
    // that could not be set.
    if (!entry)
    {
        engine::Log::Error("Tools.PlayUISpineAnim: " + skeletonGraphic->DebugName() + ": " + entry.Error);
        return;
    }
    // The handler sits on this entry, not on the state, so it serves this play alone; callBack is
    // captured by value to outlive the call.
    entry->OnComplete.Add([callBack](engine::TrackEntry*) { Notify(callBack); });
}

} // namespace Tools

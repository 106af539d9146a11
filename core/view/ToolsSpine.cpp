#include "core/view/ToolsSpine.h"

#include "core/helpers/ToolsNotify.h"
#include "core/view/SpineEventHooks.h"
#include "engine/core/Log.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/skeleton/AnimationState.h"

#include <string>

namespace Tools
{

void PlayUISpineAnim(engine::SkeletonGraphic* skeletonGraphic, GameEnum::SpineAnimState state, int loop,
                     engine::Action<> callBack)
{
    if (skeletonGraphic == nullptr) return;
    skeletonGraphic->SetRaycastTarget(false);
    engine::AnimationState* animationState = skeletonGraphic->GetAnimationState();
    if (animationState == nullptr)
    {
        engine::Log::Error("Tools.PlayUISpineAnim: " + skeletonGraphic->DebugName() + " has no skeleton");
        return;
    }
    // The track is replaced, so an event hook of an earlier PlayAnim has nothing left to serve.
    SpineEventHooks::Drop(skeletonGraphic, *animationState);
    const engine::TrackEntryResult entry =
        animationState->SetAnimation(0, GameEnum::ToString(state), loop == 1);
    if (!entry)
    {
        engine::Log::Error("Tools.PlayUISpineAnim: " + skeletonGraphic->DebugName() + ": " + entry.Error);
        return;
    }
    entry->OnComplete.Add([callBack](engine::TrackEntry*) { Notify(callBack); });
}

} // namespace Tools

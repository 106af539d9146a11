#pragma once

#include "core/GameEnum.h"
#include "engine/core/Action.h"

namespace engine
{
class SkeletonGraphic;
}

namespace Tools
{

// Plays the animation named by state on track 0 of a UI skeleton (looping when loop is 1) with
// its touch target off; callBack is notified at each completion. Nothing for a missing graphic.
void PlayUISpineAnim(engine::SkeletonGraphic* skeletonGraphic, GameEnum::SpineAnimState state, int loop,
                     engine::Action<> callBack);

} // namespace Tools

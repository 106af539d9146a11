#pragma once

#include "core/GameEnum.h"
#include "engine/core/Action.h"

#include <string_view>

namespace engine
{
class SkeletonAnimation;
class SkeletonGraphic;
} // namespace engine

namespace Tools
{

// Plays the animation named by state on track 0 of a UI skeleton (looping when loop is 1) with
// its touch target off; callBack is notified at each completion. Nothing for a missing graphic.
void PlayUISpineAnim(engine::SkeletonGraphic* skeletonGraphic, GameEnum::SpineAnimState state, int loop,
                     engine::Action<> callBack);

// Shows the first frame of the animation `name` and holds it there: set on track 0 without
// looping, at time 0 and with the entry's time scale 0, the pose applied at once. The engine's
// animation components are its skeleton components (there are no clip animations), so this
// is the freeze of a skeleton, world or UI. A missing skeleton or animation is logged and
// leaves the tracks as they were.
void ResetAni(engine::SkeletonAnimation* ani, std::string_view name);
void ResetAni(engine::SkeletonGraphic* ani, std::string_view name);

} // namespace Tools

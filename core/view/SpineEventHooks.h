#pragma once

#include "core/GameEnum.h"
#include "engine/core/Action.h"

namespace engine
{
class AnimationState;
class Component;
class TrackEntry;
} // namespace engine

// The animation-event handler that GameHelper.PlayAnim keeps on a skeleton's animation state.
// Each play replaces the previous one of that skeleton component, so replaying an animation
// does not pile handlers up on the state.
class SpineEventHooks
{
public:
    using Callback = engine::Action<GameEnum::SpineEvent>;

    // Forwards the events of `entry` to callBack as SpineEvent values, in place of the hook the
    // host had; with no entry or no callback the old hook is only removed.
    static void Replace(engine::Component* host, engine::AnimationState& state, engine::TrackEntry* entry,
                        const Callback& callBack);
    // Removes the host's hook.
    static void Drop(engine::Component* host, engine::AnimationState& state)
    {
        Replace(host, state, nullptr, {});
    }
    // Hooks kept (for tests).
    static std::size_t Count();
};

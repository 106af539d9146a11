#pragma once

#include "engine/core/Action.h"

#include <cstddef>
#include <vector>

namespace engine
{

class GameObject;

// The frame loop over the scene graph. One Frame(dt) is, in order:
//   Time::BeginFrame(dt); FrameServices(); task continuations; fixed steps (FixedUpdate once
//   per Time::FixedDeltaTime of scaled time, accumulated); pending Starts; Update; routines;
//   LateUpdate; LateServices(); EndOfFrame(); deferred destruction and scene loads.
// An exception from a component call, a routine or a service handler is caught where it was
// thrown, logged with the object and the phase, and the frame goes on.
class Runtime
{
public:
    static void Frame(float unscaledDelta);

    // Handlers run at the start of each frame (content loads, HTTP pumping, tweens...).
    static HandlerList<>& FrameServices();
    // Handlers run after LateUpdate.
    static HandlerList<>& LateServices();
    // Handlers run at the end of the frame, before deferred destruction.
    static HandlerList<>& EndOfFrame();

    // Destroys every object at once (OnDisable / OnDestroy delivered), stops every routine,
    // drops pending task continuations and clears the service lists and scenes (tests).
    static void Reset();

    static bool InFrame();
    // Root objects in creation order (a copy).
    static std::vector<GameObject*> RootObjects();
    static std::size_t ObjectCount();
    // Most fixed steps one frame may run; further accumulated time is dropped, so a huge
    // frame time cannot stall the loop.
    static constexpr int MaxFixedStepsPerFrame = 200;
};

} // namespace engine

#pragma once

#include "engine/core/Signal.h"

#include <cstddef>
#include <vector>

namespace engine
{

class GameObject;

// The frame loop over the scene graph. One Frame(dt) is, in order:
//   1. Time::BeginFrame(dt)
//   2. the engine's start services, in table order: content loads, HTTP, input, tweens
//   3. FrameServices(), the game's own handlers, in the order added
//   4. task continuations
//   5. fixed steps (FixedUpdate once per Time::FixedDeltaTime of scaled time, accumulated),
//      each followed by the engine's fixed services: 2D physics
//   6. pending Starts, Update, routines, LateUpdate
//   7. LateServices(), the game's own late handlers
//   8. the engine's late services, in table order: UI layout and draw list, audio
//   9. EndOfFrame()
//  10. deferred destruction, then a scene load asked for during the frame
//
// The engine's services sit in fixed slots (RuntimeService, table in services/ServiceTable.cpp):
//   slot               phase  hook                                           reset
//   time               -      (step 1)                                       Time::Reset
//   application        -      -                                              Application::Reset
//   stored settings    -      -                                              closes the main settings
//   content loads      start  ContentSystem::Pump                            Shutdown, drops the stream hook
//   HTTP               start  the main client, then the clients joined       the main client drops its
//   requests input              start  the current event system's queued samples      - tweens start
//   TweenManager::Update                           TweenManager::Reset 2D physics         fixed
//   Physics2D::Step (bodies move, contacts told)   Physics2D::Reset UI                 late   canvases,
//   layout, then the draw list           clears the draw list, contributors world render pass  draw
//   WorldRenderPass::Contribute (in the UI's list) - audio              late   the devices joined (the SDL
//   mixer)             back to the recorder, cleared
// Every slot is there from the first frame whatever a run touches first, and no reset takes one
// out. Objects with pumps of their own (an HTTP client, an audio device) join their slot with
// RuntimeServices::Attach for as long as they keep the connection it returns.
//
// An exception from a component call, a routine, a service or a handler is caught where it was
// thrown, logged with the object or service and the phase, and the frame goes on.
class Runtime
{
public:
    static void Frame(float unscaledDelta);

    // The game's handlers run at the start of each frame, after the engine's start services.
    static Signal<Runtime>& FrameServices();
    // The game's handlers run after LateUpdate, before the engine's late services.
    static Signal<Runtime>& LateServices();
    // Handlers run at the end of the frame, before deferred destruction.
    static Signal<Runtime>& EndOfFrame();

    // Destroys every object at once (OnDisable / OnDestroy delivered), stops every routine,
    // drops pending task continuations and clears the game's handler lists and scenes (tests).
    // The engine's service slots stay as they are.
    static void Reset();
    // Reset, then every service slot's reset, last slot first: the one reset that leaves the
    // engine as a fresh process has it (tests). Not from inside a frame.
    static void ResetAll();

    static bool InFrame();
    // Root objects in creation order (a copy).
    static std::vector<GameObject*> RootObjects();
    static std::size_t ObjectCount();
    // Most fixed steps one frame may run; further accumulated time is dropped, so a huge
    // frame time cannot stall the loop.
    static constexpr int MaxFixedStepsPerFrame = 200;
};

} // namespace engine

/*
 * Runs one frame of the engine as a fixed sequence of phases, and tears the whole runtime down on
 * request. Frame sets the shared inFrame flag, advances the time and then works through services,
 * handlers, fixed steps and component lists; destruction, a pending scene load and list compaction
 * come last, when no list is being walked. The component work itself is done by RuntimeLists,
 * which also holds the flag and the fixed-step accumulator between frames. Reset empties objects,
 * routines, tasks and handlers, and ResetAll goes on to the service slots.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RuntimeLists.h"
#include "engine/core/RuntimeServices.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

#include <exception>
#include <string>

namespace engine
{
namespace
{

// Lets a step of 0.02 s land on the frame it belongs to despite float frame times.
constexpr double FixedStepTolerance = 1e-7;

void RunHandlers(const HandlerList<>& handlers, const char* name)
{
    // Each handler on its own: one that throws does not keep the others from running.
    for (const auto& handler : handlers.Snapshot())
    {
        Exceptions::RunLogged(handler,
                              [name] { return std::string("Runtime: a ") + name + " handler threw"; });
    }
}

} // namespace

// Built on the first call, so handlers can be connected even during static initialisation
// elsewhere.
Signal<Runtime>& Runtime::FrameServices()
{
    static Signal<Runtime> handlers;
    return handlers;
}

Signal<Runtime>& Runtime::LateServices()
{
    static Signal<Runtime> handlers;
    return handlers;
}

Signal<Runtime>& Runtime::EndOfFrame()
{
    static Signal<Runtime> handlers;
    return handlers;
}

void Runtime::Frame(float unscaledDelta)
{
    RuntimeLists& lists = RuntimeLists::Get();
    if (lists.inFrame)
    {
        Log::Error("Runtime::Frame: called from inside a frame; ignored");
        return;
    }
    // Written as a negated comparison so that NaN is caught too; a plain test for less than zero
    // would let it through into the accumulator.
    if (!(unscaledDelta >= 0.0f))
    {
        Log::Error("Runtime::Frame: frame time " + std::to_string(unscaledDelta) + " is not a time; 0 used");
        unscaledDelta = 0.0f;
    }
    lists.inFrame = true;
    Time::BeginFrame(unscaledDelta);

    RuntimeServices::Run(RuntimeServices::Phase::Start);
    RunHandlers(FrameServices().Handlers(), "frame service");
    TaskScheduler::Pump();

    const double step = Time::FixedDeltaTime();
    // A step of zero or less would keep the loop below from ever using up the accumulated time.
    if (step > 0.0)
    {
        // Whatever is left carries over: with a step of 0.02, a frame of 0.05 runs two steps and
        // keeps 0.01. Because of the tolerance, 0.01999995 still runs a step and leaves a tiny
        // negative rest.
        lists.fixedAccumulator += Time::DeltaTime();
        int steps = 0;
        while (lists.fixedAccumulator + FixedStepTolerance >= step)
        {
            if (steps == MaxFixedStepsPerFrame)
            {
                // With a step of 0.02 the cap is reached after 4 seconds, so a 5 second frame runs
                // 200 steps and loses the remaining second.
                lists.fixedAccumulator = 0.0;
                break;
            }
            lists.RunFixedUpdates();
            RuntimeServices::Run(RuntimeServices::Phase::Fixed);
            lists.fixedAccumulator -= step;
            ++steps;
        }
    }

    // Starts come after the fixed steps, so a component still waiting for its Start gets no
    // FixedUpdate in this frame but does get its Update.
    lists.RunStarts();
    lists.RunUpdates();
    RoutineScheduler::ResumeAll();
    lists.RunLateUpdates();
    RunHandlers(LateServices().Handlers(), "late service");
    RuntimeServices::Run(RuntimeServices::Phase::Late);
    RunHandlers(EndOfFrame().Handlers(), "end-of-frame");

    lists.ProcessDestroys();
    SceneManager::RunPendingLoad();
    // Compaction moves components to new slots, so it has to wait until the passes over the lists
    // are done.
    lists.CompactLists();
    lists.inFrame = false;
}

void Runtime::Reset()
{
    RuntimeLists& lists = RuntimeLists::Get();
    // Objects go first: routines, tasks or handlers that their OnDisable and OnDestroy leave
    // behind are swept up by the clears that follow.
    lists.Clear();
    RoutineScheduler::Clear();
    TaskScheduler::Clear();
    FrameServices().Clear();
    LateServices().Clear();
    EndOfFrame().Clear();
    SceneManager::Reset();
    lists.inFrame = false;
}

void Runtime::ResetAll()
{
    if (InFrame())
    {
        Log::Error("Runtime::ResetAll: called from inside a frame; ignored");
        return;
    }
    // Runs before the service resets, so destruction callbacks still find the services in their
    // working state.
    Reset();
    RuntimeServices::ResetAll();
}

bool Runtime::InFrame()
{
    return RuntimeLists::Get().inFrame;
}

std::vector<GameObject*> Runtime::RootObjects()
{
    // The pointers do not own anything and become invalid once their object is destroyed.
    std::vector<GameObject*> out;
    for (const auto& root : RuntimeLists::Get().roots)
        out.push_back(root.get());
    return out;
}

std::size_t Runtime::ObjectCount()
{
    return RuntimeLists::Get().objectCount;
}

} // namespace engine

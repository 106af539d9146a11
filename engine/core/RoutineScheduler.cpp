/*
 * Keeps one shared state per started coroutine in a process-wide list and drives it from wait to
 * wait. Start takes the coroutine frame over and runs it at once up to its first wait; from then
 * on ResumeAll asks Ready and passes the ready ones to Resume. Ends come together in Finish, which
 * frees the frame, or puts that off while the body is on the call stack. A finished state stays in
 * the list, marked, until ResumeAll sweeps it out, so code that walks the list has to check that
 * flag.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <exception>
#include <string>
#include <vector>

namespace engine
{
namespace
{

using StatePtr = std::shared_ptr<detail::RoutineState>;

std::vector<StatePtr>& Routines()
{
    static std::vector<StatePtr> routines;
    return routines;
}

std::string HostName(const detail::RoutineState& state)
{
    return state.host != nullptr ? state.host->DebugName() : std::string("<no host>");
}

// The state stores its root type-erased; going through the address gives back the typed handle,
// which is what gives access to the promise and its exception.
Routine::CoroutineHandle RootOf(const detail::RoutineState& state)
{
    return Routine::CoroutineHandle::from_address(state.root.address());
}

} // namespace

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine)
{
    if (host == nullptr)
    {
        Log::Error("StartRoutine: no host component");
        return {};
    }
    if (!routine.Valid())
    {
        Log::Error("StartRoutine: empty routine on " + host->DebugName());
        return {};
    }
    const GameObject* object = host->GetGameObject();
    // Refusing a host on its way out keeps destruction final: once its routines have been stopped,
    // a callback cannot start a new one that would outlive it.
    if (object == nullptr || !object->ActiveInHierarchy() || object->IsDestroying() || host->m_Destroying ||
        host->m_DestroyRequested)
    {
        Log::Error("StartRoutine: " + host->DebugName() +
                   " is inactive or being destroyed; the routine was not started");
        return {};
    }
    static std::uint64_t lastId = 0;
    auto state = std::make_shared<detail::RoutineState>();
    state->id = ++lastId;
    state->host = host;
    // Release hands the coroutine frame over to the state, so from here Finish has to destroy it.
    const Routine::CoroutineHandle root = routine.Release();
    root.promise().state = state.get();
    state->root = root;
    state->current = root;
    // Counts as having waited in this frame, so Ready holds the routine back until a later one.
    // Started in frame 10 and waiting for the next frame, it is refused by a ResumeAll in frame 10
    // (10 >= 10) and let through in frame 11.
    state->waitFrame = Time::FrameCount();
    ++host->m_RoutineCount;
    // Listed before the first resume, so that a StopAll or Count made from inside the body already
    // sees this routine.
    Routines().push_back(state);
    RoutineHandle handle(state);
    // Runs synchronously up to the first wait.
    Resume(state);
    return handle;
}

void RoutineScheduler::Stop(Component* host, const RoutineHandle& handle)
{
    const StatePtr state = handle.m_State.lock();
    // The handle does not keep the state alive, so a failed lock means the routine has ended and
    // been swept. Stopping it again is harmless and logs nothing.
    if (!state || state->finished) return;
    if (state->host != host)
    {
        Log::Error("StopRoutine: the routine does not belong to " +
                   (host != nullptr ? host->DebugName() : std::string("<null>")));
        return;
    }
    Finish(*state);
}

void RoutineScheduler::StopAll(Component* host)
{
    // Copy: finishing a routine may run destructors that start or stop others.
    const std::vector<StatePtr> routines = Routines();
    for (const StatePtr& state : routines)
        if (state->host == host && !state->finished) Finish(*state);
}

void RoutineScheduler::ResumeAll()
{
    auto& routines = Routines();
    const std::int64_t frame = Time::FrameCount();
    // Routines started during the pass land behind this count; Start has already run them to their
    // first wait. The second bound in the loop covers a list that shrinks meanwhile.
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count && i < routines.size(); ++i)
    {
        // A copy of the pointer, not a reference: a body that starts a routine can make the vector
        // reallocate.
        const StatePtr state = routines[i];
        if (state->finished || state->running) continue;
        if (Ready(*state, frame)) Resume(state);
    }
    // Swept after the loop, because erasing inside it would shift the indices still to be visited.
    std::erase_if(routines, [](const StatePtr& state) { return state->finished; });
}

void RoutineScheduler::Clear()
{
    // The list is taken out first, so destructors run by Finish that reach the scheduler work on
    // the fresh list and not on the one being walked.
    const std::vector<StatePtr> routines = std::move(Routines());
    Routines().clear();
    for (const StatePtr& state : routines)
    {
        state->running = false;
        Finish(*state);
    }
}

std::size_t RoutineScheduler::Count()
{
    std::size_t running = 0;
    // The list size would be too high, since finished states remain until the next sweep.
    for (const StatePtr& state : Routines())
        running += state->finished ? 0 : 1;
    return running;
}

void RoutineScheduler::Resume(const StatePtr& state)
{
    // While this is set, Finish merely notes the request, because a coroutine must not be
    // destroyed while it executes.
    state->running = true;
    // The old wait is cleared before resuming, not after, as the body records its next wait during
    // the call.
    state->wait = detail::RoutineWait::None;
    state->predicate = nullptr;
    state->current.resume();
    state->running = false;
    // It is the innermost frame that gets resumed, but the routine as a whole is over when the
    // root is done.
    if (RootOf(*state).done())
    {
        // Read and logged before Finish, which clears the host used in the message and destroys
        // the promise holding the exception.
        if (const std::exception_ptr error = RootOf(*state).promise().exception)
            Log::Error("Routine threw on " + HostName(*state) + ": " + Exceptions::Text(error));
        Finish(*state);
    }
    else if (state->stopRequested)
    {
        Finish(*state);
    }
}

bool RoutineScheduler::Ready(detail::RoutineState& state, std::int64_t frame)
{
    if (state.waitFrame >= frame) return false;
    switch (state.wait)
    {
    case detail::RoutineWait::GameTime:
        return Time::TimeSinceStart() >= state.deadline;
    case detail::RoutineWait::RealTime:
        return Time::UnscaledTime() >= state.deadline;
    case detail::RoutineWait::Predicate:
        try
        {
            // An empty predicate counts as fulfilled, so the routine goes on instead of waiting
            // forever.
            return !state.predicate || state.predicate();
        }
        catch (...)
        {
            Log::Error("Routine wait condition threw on " + HostName(state) + ": " +
                       Exceptions::CurrentText());
            // A condition that throws ends its routine. The false result then keeps ResumeAll from
            // resuming a frame that has just been destroyed.
            Finish(state);
            return false;
        }
    case detail::RoutineWait::None:
    case detail::RoutineWait::NextFrame:
        return true;
    }
    return true;
}

void RoutineScheduler::Finish(detail::RoutineState& state)
{
    if (state.finished) return;
    if (state.running)
    {
        // Stopped from inside its own body: freed when it reaches its next wait.
        state.stopRequested = true;
        return;
    }
    // Marked before anything is torn down: destructors run by destroy() may call Stop or StopAll
    // again, and those calls then return early.
    state.finished = true;
    state.predicate = nullptr;
    if (state.host != nullptr && state.host->m_RoutineCount > 0) --state.host->m_RoutineCount;
    state.host = nullptr;
    // The handle is taken out of the state before the frame is destroyed, so no dangling handle is
    // left behind.
    const std::coroutine_handle<> root = std::exchange(state.root, {});
    state.current = {};
    // Destroys the nested routines too: each is owned by the frame that awaits it.
    if (root) root.destroy();
}

} // namespace engine

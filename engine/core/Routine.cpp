/*
 * Implements how routines suspend, nest and finish. Each co_await records its wait in the shared
 * RoutineState, and control passes directly between parent and child frames, with current
 * following the innermost one. Waits dereference that state, so it must be set before a body
 * reaches one; a child inherits it from its parent.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

#include <stdexcept>

namespace engine
{

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other)
    {
        // The frame already held is destroyed before taking over the other; the self-check
        // prevents destroying the one being assigned.
        if (m_Handle) m_Handle.destroy();
        m_Handle = std::exchange(other.m_Handle, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (m_Handle) m_Handle.destroy();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(CoroutineHandle h) noexcept
{
    promise_type& promise = h.promise();
    if (promise.parent)
    {
        // The parent becomes current again before it resumes, so its next wait starts from the
        // right frame.
        if (promise.state != nullptr) promise.state->current = promise.parent;
        return promise.parent;
    }
    // An outermost routine has no parent, so control returns to whoever resumed it.
    return std::noop_coroutine();
}

std::coroutine_handle<>
Routine::promise_type::ChildAwaiter::await_suspend(CoroutineHandle parentHandle) noexcept
{
    promise_type& parentPromise = parentHandle.promise();
    promise_type& childPromise = child.promise();
    // Must happen before the child runs, because its first wait already uses the state.
    childPromise.state = parentPromise.state;
    childPromise.parent = parentHandle;
    if (parentPromise.state != nullptr) parentPromise.state->current = child;
    return child;
}

void Routine::promise_type::ChildAwaiter::await_resume() const
{
    // Rethrows the child's failure at the parent's co_await, where the parent can catch it.
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

void Routine::promise_type::BeginWait(detail::RoutineState& state, detail::RoutineWait wait, double deadline)
{
    state.wait = wait;
    state.waitFrame = Time::FrameCount();
    state.deadline = deadline;
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame)
{
    BeginWait(*state, detail::RoutineWait::NextFrame, 0.0);
    return WaitAwaiter{state, false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds wait)
{
    BeginWait(*state, detail::RoutineWait::GameTime,
              Time::TimeSinceStart() + static_cast<double>(wait.seconds));
    return WaitAwaiter{state, false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime wait)
{
    BeginWait(*state, detail::RoutineWait::RealTime,
              Time::UnscaledTime() + static_cast<double>(wait.seconds));
    return WaitAwaiter{state, false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil wait)
{
    if (!wait.predicate) throw std::invalid_argument("WaitUntil: empty predicate");
    // Already true: continues without suspending or touching the recorded wait.
    if (wait.predicate()) return WaitAwaiter{state, true};
    state->predicate = std::move(wait.predicate);
    BeginWait(*state, detail::RoutineWait::Predicate, 0.0);
    return WaitAwaiter{state, false};
}

bool RoutineHandle::IsRunning() const
{
    // An expired state counts as not running.
    const auto state = m_State.lock();
    return state && !state->finished;
}

} // namespace engine

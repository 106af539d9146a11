/*
 * Lets code complete a Task by hand and builds WaitUntil on top of that. A source and the tasks it
 * hands out share one state, and that state accepts a single completion, whether a result or a
 * fault. WaitUntil tests its condition at once; if it does not hold yet, the scheduler polls it
 * and a callback holding a copy of the source completes the task.
 */
#pragma once

#include "engine/routine/Task.h"

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine
{

// The producer side of a Task: completes it once, from the main thread.
template <class T> class TaskCompletionSource
{
public:
    TaskCompletionSource() : m_State(std::make_shared<detail::TaskState<T>>()) {}

    // The class is written as engine::Task because inside this class the plain name means this
    // method.
    engine::Task<T> Task() const { return engine::Task<T>(m_State); }
    bool IsDone() const { return m_State->IsDone(); }

    // False, and a logged error, when already completed; the first completion stands.
    template <class U = T>
    requires(!std::is_void_v<U>) bool SetResult(U&& value)
    {
        // A refused value is not moved from: Succeed returns before it forwards the value into the
        // state.
        if (m_State->Succeed(std::forward<U>(value))) return true;
        detail::ReportDoubleCompletion("SetResult");
        return false;
    }
    bool SetResult() requires std::is_void_v<T>
    {
        if (m_State->Succeed()) return true;
        detail::ReportDoubleCompletion("SetResult");
        return false;
    }
    // A null pointer is accepted too; the state then stores a runtime_error in its place.
    bool SetException(std::exception_ptr error)
    {
        if (m_State->Fault(std::move(error))) return true;
        detail::ReportDoubleCompletion("SetException");
        return false;
    }
    // As above, without the error when already completed.
    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U&& value)
    {
        return m_State->Succeed(std::forward<U>(value));
    }
    bool TrySetResult() requires std::is_void_v<T> { return m_State->Succeed(); }
    bool TrySetException(std::exception_ptr error) { return m_State->Fault(std::move(error)); }

private:
    std::shared_ptr<detail::TaskState<T>> m_State;
};

template <class T> Task<void> Task<T>::WaitUntil(std::function<bool()> condition)
{
    TaskCompletionSource<void> source;
    auto task = source.Task();
    // Calling an empty std::function would throw, so this case is reported as a fault of the
    // returned task.
    if (!condition)
    {
        source.SetException(
            std::make_exception_ptr(std::invalid_argument("Task::WaitUntil: empty condition")));
        return task;
    }
    // An exception from this first check faults the task instead of escaping to the caller.
    try
    {
        if (condition())
        {
            source.SetResult();
            return task;
        }
    }
    catch (...)
    {
        source.SetException(std::current_exception());
        return task;
    }
    // The captured copy of the source keeps the shared state alive while polling. The lambda is
    // mutable because the completing methods are not const.
    TaskScheduler::AddPoll(std::move(condition),
                           [source](std::exception_ptr error) mutable
                           {
                               if (error)
                                   source.TrySetException(error);
                               else
                                   source.TrySetResult();
                           });
    return task;
}

} // namespace engine

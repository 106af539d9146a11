#pragma once

#include "engine/routine/TaskState.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine
{

template <class T = void> class TaskCompletionSource;

// The result of an asynchronous operation, completed on the main loop. Copies share one state.
// A function returning Task<T> is a coroutine that starts at once, runs up to its first wait
// and continues, from the frame loop, when what it awaits completes:
//   Task<int> Load() { co_await source.Task(); co_return 3; }
// In a task, co_await another task; in a Routine, co_await a task gives its result as well.
template <class T = void> class Task
{
public:
    using State = detail::TaskState<T>;
    using ResultType = typename detail::ResultRef<T>::Type;

    struct promise_type : detail::TaskPromiseBase<T>
    {
        Task get_return_object() { return Task(this->state); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void unhandled_exception() { this->state->Fault(std::current_exception()); }
    };

    // An empty task: never done.
    Task() = default;
    explicit Task(std::shared_ptr<State> state) : m_State(std::move(state)) {}

    bool IsValid() const { return static_cast<bool>(m_State); }
    bool IsDone() const { return m_State && m_State->IsDone(); }
    TaskStatus Status() const { return m_State ? m_State->status : TaskStatus::Pending; }
    bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    std::exception_ptr Exception() const
    {
        if (!m_State) return nullptr;
        m_State->observed = true;
        return m_State->error;
    }

    // The result; rethrows the task's exception; throws std::logic_error when not done.
    ResultType Result() const
    {
        if (!IsDone()) throw std::logic_error("Task: result read before completion");
        m_State->observed = true;
        if (m_State->error) std::rethrow_exception(m_State->error);
        if constexpr (!std::is_void_v<T>) return *m_State->value;
    }

    // Runs `callback` on the main loop once the task is done (next pump when already done).
    void OnCompleted(std::function<void()> callback) const
    {
        if (m_State) m_State->AddContinuation(TaskContinuation(std::move(callback)));
    }

    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value)
    {
        auto state = std::make_shared<State>();
        state->Succeed(std::move(value));
        return Task(std::move(state));
    }
    static Task Completed() requires std::is_void_v<T>
    {
        auto state = std::make_shared<State>();
        state->Succeed();
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error)
    {
        auto state = std::make_shared<State>();
        state->Fault(std::move(error));
        return Task(std::move(state));
    }

    // Completes once `condition` is true, checked once per frame (at once when already true).
    // A condition that throws faults the task.
    static Task<void> WaitUntil(std::function<bool()> condition);

    struct Awaiter
    {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return !state || state->IsDone(); }
        void await_suspend(std::coroutine_handle<> h) { state->AddContinuation(TaskContinuation(h)); }
        ResultType await_resume() const
        {
            if (!state) throw std::logic_error("Task: awaited an empty task");
            return Task(state).Result();
        }
    };
    Awaiter operator co_await() const { return Awaiter{m_State}; }

    friend bool operator==(const Task& a, const Task& b) { return a.m_State == b.m_State; }

private:
    std::shared_ptr<State> m_State;
};

} // namespace engine

// The rest of the task library, so one include gives it all.
#include "engine/routine/TaskCompletionSource.h"
#include "engine/routine/WhenAll.h"

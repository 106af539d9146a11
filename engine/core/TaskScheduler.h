#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

namespace engine
{

// One thing to run when a task completes: a suspended task coroutine (owned: destroyed if it
// is never resumed) or a plain callback.
class TaskContinuation
{
public:
    explicit TaskContinuation(std::coroutine_handle<> handle) : m_Handle(handle) {}
    explicit TaskContinuation(std::function<void()> callback) : m_Callback(std::move(callback)) {}
    TaskContinuation(TaskContinuation&& other) noexcept
        : m_Handle(std::exchange(other.m_Handle, {})), m_Callback(std::move(other.m_Callback))
    {
    }
    TaskContinuation& operator=(TaskContinuation&& other) noexcept;
    TaskContinuation(const TaskContinuation&) = delete;
    TaskContinuation& operator=(const TaskContinuation&) = delete;
    ~TaskContinuation();

    void Run();

private:
    std::coroutine_handle<> m_Handle;
    std::function<void()> m_Callback;
};

// The main-loop side of tasks: continuations of completed tasks and the polled conditions of
// Task::WaitUntil run here, from the frame loop (Runtime::Frame, right after FrameServices),
// never inline in SetResult and never on another thread. Main thread only.
class TaskScheduler
{
public:
    static void Post(TaskContinuation continuation);
    // Checks `condition` once per pump; when it is true (or throws), calls `done` once with
    // the exception (nullptr on success) and forgets both.
    static void AddPoll(std::function<bool()> condition, std::function<void(std::exception_ptr)> done);

    // Polls, then runs every posted continuation, including those posted while running.
    static void Pump();
    // Drops everything pending; suspended coroutines waiting on nothing else are destroyed.
    static void Clear();

    static std::size_t PendingCount();
    static std::size_t PollCount();
    // A pump stops after this many continuations (logged), so a task that re-posts itself
    // forever cannot hang the frame.
    static constexpr std::size_t MaxContinuationsPerPump = 100000;
};

} // namespace engine

/*
 * Defines the state shared by a task and whoever completes it. The base tracks status, error and
 * continuations, and TaskState adds the result and Succeed. A coroutine's return and a
 * TaskCompletionSource both end in Succeed, which stores the value, changes the status and then
 * releases the continuations. Nothing here takes a lock, so a state must not be used from several
 * threads at once.
 */
#pragma once

#include "engine/core/TaskScheduler.h"

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine
{

enum class TaskStatus
{
    Pending,
    Succeeded,
    Faulted
};

namespace detail
{

class TaskStateBase
{
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    // Logs a fault nobody looked at.
    ~TaskStateBase();

    TaskStatus status = TaskStatus::Pending;
    std::exception_ptr error;
    // While this stays false, a fault is logged when the state is destroyed.
    bool observed = false;
    std::vector<TaskContinuation> continuations;

    bool IsDone() const { return status != TaskStatus::Pending; }
    bool Fault(std::exception_ptr exception);
    // Hands the continuations to the main loop.
    void Finish();
    void AddContinuation(TaskContinuation continuation);
};

template <class T> struct TaskValue
{
    // Empty until success, so T needs no default constructor.
    std::optional<T> value;
};
// There is no std::optional<void>, so a void task has no value member.
template <> struct TaskValue<void>
{
};

template <class T> class TaskState : public TaskStateBase, public TaskValue<T>
{
public:
    template <class U = T>
    requires(!std::is_void_v<U>) bool Succeed(U&& result)
    {
        if (IsDone()) return false;
        // Stored before the status changes: if constructing the value throws, the state is still
        // Pending and can be completed another way.
        this->value.emplace(std::forward<U>(result));
        status = TaskStatus::Succeeded;
        Finish();
        return true;
    }
    bool Succeed() requires std::is_void_v<T>
    {
        if (IsDone()) return false;
        status = TaskStatus::Succeeded;
        Finish();
        return true;
    }
};

// A reference to void cannot be formed, so the void case needs its own result type.
template <class T> struct ResultRef
{
    using Type = const T&;
};
template <> struct ResultRef<void>
{
    using Type = void;
};

// Logs a second completion of a completion source (the first one stands).
void ReportDoubleCompletion(const char* operation);

// A coroutine promise may declare return_value or return_void but not both, hence the separate
// version for void.
template <class T> struct TaskPromiseBase
{
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    template <class U> void return_value(U&& result) { state->Succeed(std::forward<U>(result)); }
};
template <> struct TaskPromiseBase<void>
{
    std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();
    void return_void() { state->Succeed(); }
};

} // namespace detail

} // namespace engine

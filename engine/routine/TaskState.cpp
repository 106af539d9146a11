/*
 * Implements the part of a task's state that does not depend on its result type. Completion leaves
 * Pending once and then posts the waiting continuations; one added after that is posted directly,
 * so both routes go through TaskScheduler::Post.
 */
#include "engine/routine/TaskState.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

#include <stdexcept>

#include <string>

namespace engine::detail
{

TaskStateBase::~TaskStateBase()
{
    if (status == TaskStatus::Faulted && !observed && error)
        Log::Error("Task failed and nobody looked at it: " + Exceptions::Text(error));
}

bool TaskStateBase::Fault(std::exception_ptr exception)
{
    if (IsDone()) return false;
    // A faulted state thus holds a non-null error, which the destructor's test and readers of the
    // error can rely on.
    error = exception ? std::move(exception)
                      : std::make_exception_ptr(std::runtime_error("Task: failed without an exception"));
    // Set before Finish, so a continuation added from here on is posted and not left in a list
    // that nobody empties again.
    status = TaskStatus::Faulted;
    Finish();
    return true;
}

void TaskStateBase::Finish()
{
    std::vector<TaskContinuation> ready;
    // Swapping empties the member first, so the loop runs over a list that no new continuation can
    // change.
    ready.swap(continuations);
    for (TaskContinuation& continuation : ready)
        TaskScheduler::Post(std::move(continuation));
}

void TaskStateBase::AddContinuation(TaskContinuation continuation)
{
    if (IsDone())
        TaskScheduler::Post(std::move(continuation));
    else
        continuations.push_back(std::move(continuation));
}

void ReportDoubleCompletion(const char* operation)
{
    Log::Error(std::string("TaskCompletionSource::") + operation +
               ": the task is already complete; the first result stands");
}

} // namespace engine::detail

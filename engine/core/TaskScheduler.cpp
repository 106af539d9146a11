/*
 * Holds two lists of pending work, polled conditions and posted continuations, and works through
 * both in Pump. Polls go first, so a continuation posted by a poll's completion still runs in the
 * same pump. User code called from here may post or poll again, so each list is detached, or its
 * entry removed, before that code runs.
 */
#include "engine/core/TaskScheduler.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

#include <deque>
#include <exception>
#include <string>
#include <vector>

namespace engine
{
namespace
{

struct Poll
{
    std::function<bool()> condition;
    std::function<void(std::exception_ptr)> done;
};

std::deque<TaskContinuation>& Queue()
{
    static std::deque<TaskContinuation> queue;
    return queue;
}

std::vector<Poll>& Polls()
{
    static std::vector<Poll> polls;
    return polls;
}

// Only inside a catch block.
void LogFailure(const char* where)
{
    Log::Error(std::string("TaskScheduler: ") + where + " threw: " + Exceptions::CurrentText());
}

} // namespace

TaskContinuation& TaskContinuation::operator=(TaskContinuation&& other) noexcept
{
    if (this != &other)
    {
        // The coroutine held so far is owned here, so it is freed before its handle is
        // overwritten.
        if (m_Handle) m_Handle.destroy();
        m_Handle = std::exchange(other.m_Handle, {});
        m_Callback = std::move(other.m_Callback);
    }
    return *this;
}

TaskContinuation::~TaskContinuation()
{
    // A coroutine that will never be resumed is freed with its locals.
    if (m_Handle) m_Handle.destroy();
}

void TaskContinuation::Run()
{
    // The handle is emptied before resuming, because the coroutine may finish or suspend elsewhere
    // and the destructor must not destroy it then.
    if (m_Handle)
    {
        // Task coroutines keep their own exceptions; resuming does not throw.
        std::exchange(m_Handle, {}).resume();
        return;
    }
    if (!m_Callback) return;
    try
    {
        m_Callback();
    }
    catch (...)
    {
        LogFailure("a task continuation");
    }
}

void TaskScheduler::Post(TaskContinuation continuation)
{
    Queue().push_back(std::move(continuation));
}

void TaskScheduler::AddPoll(std::function<bool()> condition, std::function<void(std::exception_ptr)> done)
{
    Polls().push_back({std::move(condition), std::move(done)});
}

void TaskScheduler::Pump()
{
    std::vector<Poll> polls;
    // Swapping empties the shared list, so an AddPoll made by a condition or completion cannot
    // invalidate this loop.
    polls.swap(Polls());
    std::vector<Poll> waiting;
    for (Poll& poll : polls)
    {
        bool met = false;
        std::exception_ptr error;
        try
        {
            met = poll.condition();
        }
        catch (...)
        {
            // A throwing condition counts as met, so its poll ends and the error reaches done.
            error = std::current_exception();
            met = true;
        }
        if (!met)
        {
            waiting.push_back(std::move(poll));
            continue;
        }
        try
        {
            poll.done(error);
        }
        catch (...)
        {
            LogFailure("a wait-until completion");
        }
    }
    // Polls added while checking come after the ones still waiting.
    for (Poll& poll : Polls())
        waiting.push_back(std::move(poll));
    Polls() = std::move(waiting);

    auto& queue = Queue();
    std::size_t ran = 0;
    while (!queue.empty())
    {
        // The check comes before the pop, so the continuation that hits the limit stays at the
        // front of the queue.
        if (ran++ == MaxContinuationsPerPump)
        {
            Log::Error("TaskScheduler: more than " + std::to_string(MaxContinuationsPerPump) +
                       " continuations in one frame; the rest run next frame");
            break;
        }
        // Taken out before it runs, since Run may post to this same queue.
        TaskContinuation continuation = std::move(queue.front());
        queue.pop_front();
        continuation.Run();
    }
}

void TaskScheduler::Clear()
{
    // Moved out first: freeing a coroutine may post or poll again.
    std::deque<TaskContinuation> queue = std::move(Queue());
    // A moved-from container has no guaranteed contents, so it is emptied explicitly.
    Queue().clear();
    std::vector<Poll> polls = std::move(Polls());
    Polls().clear();
    queue.clear();
    polls.clear();
    // Drops what the coroutines freed just above posted or polled.
    Queue().clear();
    Polls().clear();
}

std::size_t TaskScheduler::PendingCount()
{
    return Queue().size();
}

std::size_t TaskScheduler::PollCount()
{
    return Polls().size();
}

} // namespace engine

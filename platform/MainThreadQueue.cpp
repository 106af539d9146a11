/*
 * Gathers work from any thread and runs it on the main thread, one batch per frame. Attach fixes
 * which thread is the main one and hooks Run to the frame services; Dispatch either runs work at
 * once or hands it to Post; Run drains what Post queued. They share one state, whose lock guards
 * the queue alone.
 */
#include "platform/MainThreadQueue.h"

#include "engine/core/Connection.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace
{

struct QueueState
{
    std::mutex lock;
    std::vector<std::function<void()>> queued;
    std::atomic<bool> attached{false};
    std::thread::id mainThread;
    engine::Connection frame;
};

QueueState& State()
{
    static QueueState state;
    return state;
}

} // namespace

void MainThreadQueue::Attach()
{
    QueueState& state = State();
    if (!state.attached.load())
    {
        state.mainThread = std::this_thread::get_id();
        // Set after mainThread: a thread that reads true here also sees the id, which therefore
        // needs no lock.
        state.attached.store(true);
    }
    // A repeated call keeps the thread id and renews only a lost frame connection.
    if (!state.frame.Connected()) state.frame = engine::Runtime::FrameServices().Connect([] { Run(); });
}

bool MainThreadQueue::IsMainThread()
{
    QueueState& state = State();
    return state.attached.load() && state.mainThread == std::this_thread::get_id();
}

void MainThreadQueue::Post(std::function<void()> work)
{
    QueueState& state = State();
    const std::lock_guard<std::mutex> hold(state.lock);
    state.queued.push_back(std::move(work));
}

void MainThreadQueue::Dispatch(std::function<void()> work)
{
    if (!State().attached.load() || IsMainThread())
        work();
    else
        Post(std::move(work));
}

void MainThreadQueue::Run()
{
    QueueState& state = State();
    // Swapped out under the lock but run without it, so work may itself call Post without a
    // deadlock; what it posts waits for the next Run.
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard<std::mutex> hold(state.lock);
        batch.swap(state.queued);
    }
    for (auto& work : batch)
    {
        // One failing answer must not drop the others queued with it.
        try
        {
            work();
        }
        catch (...)
        {
            engine::Log::Failure("an SDK answer threw: " +
                                 engine::Exceptions::Text(std::current_exception()));
        }
    }
}

std::size_t MainThreadQueue::Pending()
{
    QueueState& state = State();
    const std::lock_guard<std::mutex> hold(state.lock);
    return state.queued.size();
}

#pragma once

#include <functional>

// Hands work from any thread to the main thread. An SDK may answer on a thread of its own;
// the game, the task library and the other services run on the main thread only, so such an
// answer is queued here and run from the frame loop, in the game's frame services, before the
// task continuations and the component updates of that frame.
class MainThreadQueue
{
public:
    // Takes the calling thread as the main thread and joins the frame loop (again after an
    // engine reset). Main thread only; SDKService calls it before it starts anything.
    static void Attach();
    static bool IsMainThread();

    // Any thread: runs work at the next frame of the main thread.
    static void Post(std::function<void()> work);
    // Any thread: runs work at once on the main thread (or before Attach), queues it otherwise.
    static void Dispatch(std::function<void()> work);

    // Main thread: runs what was posted before this call (the frame hook calls it).
    static void Run();
    static std::size_t Pending();
};

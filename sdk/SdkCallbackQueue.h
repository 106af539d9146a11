#pragma once

#include "engine/core/Connection.h"

#include <functional>
#include <memory>
#include <vector>

namespace sdk
{

// Callbacks an SDK stand-in owes its caller, run on the main thread from the frame loop (the
// game's frame services), never inside the call that asked for them, as a real SDK answers.
// A callback posted while the queue runs waits for the next frame. Destroying the queue (its
// owner) drops what is still queued, also from inside one of its callbacks.
class SdkCallbackQueue
{
public:
    SdkCallbackQueue();
    ~SdkCallbackQueue();
    SdkCallbackQueue(const SdkCallbackQueue&) = delete;
    SdkCallbackQueue& operator=(const SdkCallbackQueue&) = delete;

    void Post(std::function<void()> callback);
    std::size_t Pending() const { return m_Queued.size(); }
    // Runs what was queued before this call (the frame hook calls it).
    void Run();

private:
    std::vector<std::function<void()>> m_Queued;
    // Joined on the first post, and again after an engine reset has cleared the frame services.
    engine::Connection m_Frame;
    std::shared_ptr<bool> m_Alive;
};

} // namespace sdk

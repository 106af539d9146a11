/*
 * Defers callbacks to the frame loop: Post queues them and joins the frame services, and Run swaps
 * the batch out before calling it.
 */
#include "sdk/SdkCallbackQueue.h"

#include "engine/core/Runtime.h"

namespace sdk
{

SdkCallbackQueue::SdkCallbackQueue() : m_Alive(std::make_shared<bool>(true)) {}

SdkCallbackQueue::~SdkCallbackQueue()
{
    *m_Alive = false;
}

void SdkCallbackQueue::Post(std::function<void()> callback)
{
    m_Queued.push_back(std::move(callback));
    if (!m_Frame.Connected()) m_Frame = engine::Runtime::FrameServices().Connect([this] { Run(); });
}

void SdkCallbackQueue::Run()
{
    std::vector<std::function<void()>> batch;
    batch.swap(m_Queued);
    // This copy keeps the flag readable after a callback has destroyed the queue; from here on
    // only locals are touched.
    const std::shared_ptr<bool> alive = m_Alive;
    for (auto& callback : batch)
    {
        if (!*alive) return;
        callback();
    }
}

} // namespace sdk

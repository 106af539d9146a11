#pragma once

#include "engine/net/HttpClient.h"

#include <chrono>
#include <functional>
#include <thread>

namespace net_test
{

// Pumps the client as a frame loop would until the condition holds or the time runs out.
inline bool PumpUntil(engine::HttpClient& client, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline bool PumpUntilIdle(engine::HttpClient& client)
{
    return PumpUntil(client, [&client] { return client.PendingCount() == 0; });
}

} // namespace net_test

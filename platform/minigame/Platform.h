#pragma once

#include "platform/minigame/OperationResult.h"
#include "platform/minigame/Records.h"

#include "engine/routine/Task.h"

#include <string>

namespace Ferrant
{

// The host the SDK runs in.
class Platform
{
public:
    virtual ~Platform() = default;

    // The code of the host's own initialisation.
    virtual engine::Task<int> Init() = 0;
    virtual engine::Task<GetOpenIdResult> GetOpenId() = 0;
    virtual LaunchOption GetLaunchOption() = 0;
    virtual SystemInfo GetSystemInfo() = 0;
    virtual engine::Task<OperationResult> RequestPay(std::string productId, int amount,
                                                     std::string zoneId) = 0;
};

} // namespace Ferrant

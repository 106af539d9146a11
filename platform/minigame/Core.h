#pragma once

#include "platform/minigame/OperationResult.h"
#include "platform/minigame/Platform.h"

#include "engine/routine/Task.h"

#include <memory>
#include <string>

namespace Ferrant
{

// The SDK's entry: Init first, then Login (it needs the platform Init installs), then
// SaveUserData (it sends the UID that Login fills). Nothing of the game calls it in this build.
class Core
{
public:
    struct InitOption
    {
        std::string AppId;
        std::string AppKey;
        std::string ChannelKey;
        std::string CustomerServiceTitle;
        std::string CustomerServiceImage;
        std::string OfferId;
        std::shared_ptr<Platform> platformObject;
    };

    static constexpr const char* NotInitialised = "Ferrant未初始化";
    // The start of a failed login's message when the reply's code is 0 but it carries no user.
    static constexpr const char* NoLoginData = "登录失败:没有登录数据:";

    static inline std::shared_ptr<Platform> RunningPlatform;

    static engine::Task<int> Init(InitOption option);
    static engine::Task<LoginResult> Login();
    static engine::Task<OperationResult> SaveUserData(std::string data);

    // The platform dropped (tests; the game never clears it).
    static void Reset() { RunningPlatform.reset(); }
};

} // namespace Ferrant

#pragma once

#include "platform/minigame/Records.h"

#include <string>

namespace Ferrant
{

// The SDK's shared login state for the whole run. The token and the open id identify the
// player to the backend: they reach logs only masked.
class Information
{
public:
    // The backend's token from the login reply; while empty, requests go unsigned.
    static inline std::string WenloToken;
    static inline std::string OpenId;
    static inline std::string AppId;
    // Mixed into the request signature, never sent.
    static inline std::string AppKey;
    // ChannelKey "=" value of that launch-query parameter, "" while the query has none.
    static inline std::string Channel;
    static inline std::string ChannelKey;
    static inline std::string UID;
    static inline std::string Nickname;
    static inline std::string Avatar;
    static inline LaunchOption LaunchOptions;
    static inline Ferrant::SystemInfo SystemInfo;

    // Everything back to its first state (tests; the game never clears it).
    static void Reset();
};

} // namespace Ferrant

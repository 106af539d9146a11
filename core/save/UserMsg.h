#pragma once

#include <string>

namespace LumoFrameWork
{

// The player's identity for this run.
struct UserMsg
{
    // The device's unique id, set by the platform driver at start; the login sends it.
    static inline std::string OpenId;
    // The player id the login returned; part of every record key. Empty until the login.
    static inline std::string Guid;
};

} // namespace LumoFrameWork

#pragma once

#include <string_view>

namespace LumoFrameWork
{

// Request paths of the save backend, relative to its base address (NetManager::URL, a setting).
struct UrlConfig
{
    static constexpr std::string_view LOGIN = "loginUserByOpenId";
    // Part of the protocol; nothing requests it yet.
    static constexpr std::string_view PACKAGE = "getPackInfo";
};

} // namespace LumoFrameWork

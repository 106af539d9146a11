#pragma once

namespace Ferrant::Analytics
{

// The standard event names of the SDK.
class DefaultEvents
{
public:
    static constexpr const char* Login = "login";
    static constexpr const char* Register = "register";
    static constexpr const char* EnterHomeScene = "enter_home_scene";
    static constexpr const char* GameStart = "game_start";
    static constexpr const char* GameEnd = "game_end";
};

} // namespace Ferrant::Analytics

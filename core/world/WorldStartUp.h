#pragma once

#include <functional>

namespace LumoFrameWork
{

class GameWorld;

// What the game builds on the framework. The libraries above core know the managers and the
// first state, so the composition is handed to GameEntry before the entry is created.
struct WorldStartUp
{
    // Creates the managers, the context and the injector (runs right after the world is made).
    std::function<void(GameWorld&)> StartWorld;
    // Enters the first game state (runs when the entry starts).
    std::function<void(GameWorld&)> EnterFirstState;
};

} // namespace LumoFrameWork

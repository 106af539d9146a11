#pragma once

namespace app
{

// The game's types made by name from content and records.
class GameStart
{
public:
    // Registers the game's component, view, skill and dungeon types (made by name from content
    // and records), before the first scene is built.
    static void RegisterGameTypes();
    // Registers the engine's content: its asset types and its own component types.
    static void RegisterContentTypes();
};

} // namespace app

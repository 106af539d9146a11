#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace app
{

// The game on the framework: the first scene holds the game entry, whose world is built by
// the world's start-up composition and which enters the start screen's state when it starts.
class GameStart
{
public:
    // The first scene, the only one in the build list so far.
    static constexpr std::string_view FirstScene = "Start";
    // The object that carries the game entry; it lives for the whole run.
    static constexpr std::string_view EntryObject = "GameEntry";

    // Registers the game's component, view, skill and dungeon types (made by name from content
    // and records), for every first scene.
    static void RegisterGameTypes();
    // Registers the view types, the composition and the scenes, then loads the first scene;
    // the entry wakes (building the world) before this returns. A seed given on the command
    // line is applied again afterwards, so it wins over the entry's clock seed.
    static void LoadFirstScene(std::optional<std::uint32_t> seed);
};

} // namespace app

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The game's first scene: the start component with the loading objects, the platform driver,
// the disabled game entry (the start component enables it once the platform is ready), the
// global tip layer, the tip canvas, the loading tips, the loading bar and the hub's view,
// hidden until the game starts. The world's first state is the initialise state.
class FirstScene
{
public:
    static constexpr std::string_view Name = "Start";
    static constexpr std::string_view EntryObject = "GameEntry";
    static constexpr std::string_view LoadingObject = "LoadProgressView";
    static constexpr int TipCount = 2;
    // The hub screen's view template, made a scene object held by the start component.
    static constexpr std::string_view HubTemplate = "MainPanel";

    // Registers the component types, the composition and the scene, then loads it.
    static bool Load(std::optional<std::uint32_t> seed);

private:
    static void Build();
};

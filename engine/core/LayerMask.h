#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine
{

// Names of the 32 object layers. Defaults: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI", and the game's layers 8 "UI2D", 9 "DisUI", 10 "Monster", 11 "Player",
// 12 "Drop", 13 "Decoration".
class LayerMask
{
public:
    static constexpr int LayerCount = 32;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Bit mask of the named layers; unknown names are skipped.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Names a layer (project set-up); out of range is refused with a logged error.
    static bool SetLayerName(int layer, std::string name);
    static void ResetNames();
};

} // namespace engine

/*
 * Keeps one process-wide table of 32 layer names and turns names into indices and bit masks.
 * GetMask resolves each name through NameToLayer, while SetLayerName and ResetNames rewrite the
 * same table, so later lookups see the change but indices and masks already handed out do not.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/Log.h"

#include <array>

namespace engine
{
namespace
{

std::array<std::string, LayerMask::LayerCount> DefaultNames()
{
    // Slots without an entry below stay empty, which is how an unnamed layer is told.
    std::array<std::string, LayerMask::LayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[8] = "UI2D";
    names[9] = "DisUI";
    names[10] = "Monster";
    names[11] = "Player";
    names[12] = "Drop";
    names[13] = "Decoration";
    return names;
}

std::array<std::string, LayerMask::LayerCount>& Names()
{
    static std::array<std::string, LayerMask::LayerCount> names = DefaultNames();
    return names;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name)
{
    // Without this an empty name would match the first unnamed slot, 3 by default.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < LayerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    if (layer < 0 || layer >= LayerCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    std::uint32_t mask = 0;
    for (std::string_view name : names)
    {
        const int layer = NameToLayer(name);
        // "Water" and "UI" give 1 << 4 | 1 << 5 = 48.
        if (layer >= 0) mask |= 1u << static_cast<unsigned>(layer);
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name)
{
    if (layer < 0 || layer >= LayerCount)
    {
        Log::Error("LayerMask::SetLayerName: layer " + std::to_string(layer) + " out of range 0..31");
        return false;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

void LayerMask::ResetNames()
{
    Names() = DefaultNames();
}

} // namespace engine

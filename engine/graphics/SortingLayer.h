#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// The game's drawing layers, back to front: Default, BackGround, Decoration, Drop, Monster,
// Player, Mask, Effect, UI, TopUI. A layer's id is its place in that list, so the id is also
// the value layers are compared by.
class SortingLayer
{
public:
    static const std::vector<std::string>& Names();
    static int Count();
    // -1 for a name that is not a layer.
    static int NameToID(std::string_view name);
    // "" for an id that is not a layer.
    static std::string IDToName(int id);
    static bool IsValid(int id) { return id >= 0 && id < Count(); }
    // The value layers are ordered by (an unknown id counts as Default).
    static int GetLayerValueFromID(int id) { return IsValid(id) ? id : 0; }
};

} // namespace engine

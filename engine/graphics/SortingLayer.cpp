/*
 * Translates drawing layer names to ids and back through one fixed list in which the index is the
 * id, so inserting or reordering names renumbers layers.
 */
#include "engine/graphics/SortingLayer.h"

namespace engine
{

const std::vector<std::string>& SortingLayer::Names()
{
    static const std::vector<std::string> names{"Default", "BackGround", "Decoration", "Drop", "Monster",
                                                "Player",  "Mask",       "Effect",     "UI",   "TopUI"};
    return names;
}

int SortingLayer::Count()
{
    return static_cast<int>(Names().size());
}

int SortingLayer::NameToID(std::string_view name)
{
    const auto& names = Names();
    // The match is exact, case included: "UI" gives 8, "ui" gives -1.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string SortingLayer::IDToName(int id)
{
    return IsValid(id) ? Names()[static_cast<std::size_t>(id)] : std::string();
}

} // namespace engine

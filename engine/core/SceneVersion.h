#pragma once

#include <cstdint>

namespace engine
{

// Change numbers for the passes that work something out from the scene every frame (the UI
// walk, the layout): they keep what they worked out while the numbers they read stay put.
// Each object carries the number of its subtree (GameObject::SubtreeVersion), moved with the
// numbers of all its parents by the setters of what a tree shows: transforms, activity,
// parents, sibling order, components added, enabled or destroyed, and the values UI
// components report through it; a root's number is its tree's (GameObject::TreeVersion).
// What concerns every tree (the screen size, the sorting layers, shared defaults) moves the
// global number. Numbers come from one counter, so a number is never handed out twice, not
// even to a tree made where a freed one lived.
class SceneVersion
{
public:
    // A number larger than every one handed out before.
    static std::uint64_t Next() { return ++s_Counter; }
    static std::uint64_t Global() { return s_Global; }
    static void MarkGlobalChanged();

private:
    static inline std::uint64_t s_Counter = 0;
    static inline std::uint64_t s_Global = 0;
};

} // namespace engine

#pragma once

#include <string_view>

namespace engine
{
class GameObject;
}

// Figures of the portrait reference layout the adaptation components work from.
namespace ScreenAdapt
{

inline constexpr float ReferenceWidth = 1080.0f;
inline constexpr float ReferenceHeight = 1920.0f;
// Width over height of the reference screen (9:16).
inline constexpr float ReferenceRatio = ReferenceWidth / ReferenceHeight;
// Height over width of a 16:9 screen, as the anchors compare it.
inline constexpr float TallRatio = 1.7777778f;
// Half the reference height in world units at 100 pixels per unit.
inline constexpr float StandardSize = 9.6f;

// The first object, active or not, tagged `tag` in the scene (nullptr when none).
engine::GameObject* FindWithTag(std::string_view tag);

} // namespace ScreenAdapt

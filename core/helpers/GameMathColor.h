#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>

// Colours as texts of rich text.
namespace GameMath
{

// f held in [0, 1], times 255, truncated (NaN gives 0).
std::uint8_t ToByte(float f);
// "#RRGGBBAA" in upper-case hex: opaque white gives #FFFFFFFF.
std::string GetColorString(const engine::Color& c);

} // namespace GameMath

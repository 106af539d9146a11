/*
 * Turns colour channels into bytes and writes each as two hexadecimal digits, high half first.
 */
#include "core/helpers/GameMathColor.h"

#include <cmath>

namespace GameMath
{

std::uint8_t ToByte(float f)
{
    // Limited before the cast, because converting NaN or an out-of-range float to a byte is
    // undefined. In between, 0.5 gives 127.
    if (std::isnan(f) || f <= 0.0f) return 0;
    if (f >= 1.0f) return 255;
    return static_cast<std::uint8_t>(f * 255.0f);
}

std::string GetColorString(const engine::Color& c)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text = "#";
    for (const float channel : {c.r, c.g, c.b, c.a})
    {
        const std::uint8_t byte = ToByte(channel);
        text += Hex[byte >> 4];
        text += Hex[byte & 0x0F];
    }
    return text;
}

} // namespace GameMath

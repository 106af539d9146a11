/*
 * Estimates advances without reading the font: at size 20 a narrow bold letter takes 20 * 0.5 *
 * 1.05 = 10.5.
 */
#include "engine/ui/TextMeasurer.h"

#include "engine/core/Utf8.h"

namespace engine
{

float ApproximateTextMeasurer::Advance(char32_t codepoint, float size, const FontAsset*, bool bold) const
{
    if (codepoint == '\t') return size * 2.0f;
    const float em = Utf8::IsWide(codepoint) ? 1.0f : 0.5f;
    return size * em * (bold ? 1.05f : 1.0f);
}

} // namespace engine

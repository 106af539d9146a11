/*
 * Answers layout questions with em fractions, read from the font at ReferenceSize and multiplied
 * by the wanted size. MetricsOf keeps one Metrics per font path, and Advance fills its glyph
 * tables as characters turn up. The const methods write to m_Metrics, so calls from several
 * threads need a lock outside.
 */
#include "engine/backend/sdl/SdlTextMeasurer.h"

#include "engine/backend/sdl/SdlFontCache.h"
#include "engine/graphics/FontAsset.h"

#include <SDL_ttf.h>

namespace engine
{

const std::string& SdlTextMeasurer::PathOf(const FontAsset* font) const
{
    // Static because a reference to it is returned; null fonts thus share one Metrics entry.
    static const std::string none;
    return font != nullptr ? m_Fonts.ResolvePath(font->File(), font->Name()) : none;
}

SdlTextMeasurer::Metrics& SdlTextMeasurer::MetricsOf(const FontAsset* font) const
{
    const std::string& path = PathOf(font);
    const auto found = m_Metrics.find(path);
    if (found != m_Metrics.end()) return found->second;
    Metrics metrics;
    if (TTF_Font* ttf = m_Fonts.Get(path, ReferenceSize))
    {
        const float size = static_cast<float>(ReferenceSize);
        metrics.ascent = static_cast<float>(TTF_FontAscent(ttf)) / size;
        // SDL_ttf gives the descent as a negative number below the baseline; the sign is turned to
        // make it a positive distance.
        metrics.descent = static_cast<float>(-TTF_FontDescent(ttf)) / size;
        metrics.lineHeight = static_cast<float>(TTF_FontLineSkip(ttf)) / size;
    }
    // Stored even when the font did not open, so the default ratios then stay for that path.
    return m_Metrics.emplace(path, std::move(metrics)).first->second;
}

float SdlTextMeasurer::Advance(char32_t codepoint, float size, const FontAsset* font, bool bold) const
{
    if (codepoint == '\t') return size * 2.0f;
    Metrics& metrics = MetricsOf(font);
    auto& advances = metrics.advances[bold ? 1 : 0];
    const auto found = advances.find(codepoint);
    if (found != advances.end()) return found->second * size;
    // Half an em stands in when the font or glyph gives no advance, and is cached like a real one.
    // An advance of 40 at size 64 is stored as 0.625 and gives 15 at size 24.
    float em = 0.5f;
    if (TTF_Font* ttf = m_Fonts.Get(PathOf(font), ReferenceSize))
    {
        TTF_SetFontStyle(ttf, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        int advance = 0;
        if (TTF_GlyphMetrics32(ttf, static_cast<Uint32>(codepoint), nullptr, nullptr, nullptr, nullptr,
                               &advance) == 0)
            em = static_cast<float>(advance) / static_cast<float>(ReferenceSize);
        TTF_SetFontStyle(ttf, TTF_STYLE_NORMAL);
    }
    advances.emplace(codepoint, em);
    return em * size;
}

float SdlTextMeasurer::Ascent(float size, const FontAsset* font) const
{
    return MetricsOf(font).ascent * size;
}

float SdlTextMeasurer::Descent(float size, const FontAsset* font) const
{
    return MetricsOf(font).descent * size;
}

float SdlTextMeasurer::LineHeight(float size, const FontAsset* font) const
{
    return MetricsOf(font).lineHeight * size;
}

} // namespace engine

#pragma once

#include "engine/ui/TextMeasurer.h"

#include <string>
#include <unordered_map>

namespace engine
{

class SdlFontCache;

// Lays UI text out with the real font's metrics, so what the window draws fits the layout.
// Metrics are read once at a reference size and scaled (glyph advances grow with the size).
class SdlTextMeasurer final : public ITextMeasurer
{
public:
    static constexpr int ReferenceSize = 64;

    explicit SdlTextMeasurer(SdlFontCache& fonts) : m_Fonts(fonts) {}

    float Advance(char32_t codepoint, float size, const FontAsset* font, bool bold) const override;
    float Ascent(float size, const FontAsset* font) const override;
    float Descent(float size, const FontAsset* font) const override;
    float LineHeight(float size, const FontAsset* font) const override;

private:
    struct Metrics
    {
        float ascent = 0.8f;
        float descent = 0.2f;
        float lineHeight = 1.2f;
        std::unordered_map<char32_t, float> advances[2]; // regular, bold; in ems
    };

    Metrics& MetricsOf(const FontAsset* font) const;
    const std::string& PathOf(const FontAsset* font) const;

    SdlFontCache& m_Fonts;
    mutable std::unordered_map<std::string, Metrics> m_Metrics;
};

} // namespace engine

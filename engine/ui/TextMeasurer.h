#pragma once

namespace engine
{

class FontAsset;

// Font metrics for laying text out. Headless the approximate measurer is used (wide characters
// one em, others half an em); the window backend installs one that asks the real font, so
// both lay text out through the same code.
class ITextMeasurer
{
public:
    virtual ~ITextMeasurer() = default;
    virtual float Advance(char32_t codepoint, float size, const FontAsset* font, bool bold) const = 0;
    virtual float Ascent(float size, const FontAsset* font) const = 0;
    virtual float Descent(float size, const FontAsset* font) const = 0;
    // Baseline to baseline.
    virtual float LineHeight(float size, const FontAsset* font) const = 0;
};

class ApproximateTextMeasurer final : public ITextMeasurer
{
public:
    float Advance(char32_t codepoint, float size, const FontAsset* font, bool bold) const override;
    float Ascent(float size, const FontAsset*) const override { return size * 0.8f; }
    float Descent(float size, const FontAsset*) const override { return size * 0.2f; }
    float LineHeight(float size, const FontAsset*) const override { return size * 1.2f; }
};

} // namespace engine

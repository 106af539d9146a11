#pragma once

#include "engine/core/Math.h"
#include "engine/graphics/ImageTypes.h"
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

namespace engine
{

class FontAsset;
class ITextMeasurer;

// One laid-out character (or inline sprite) in the text's local space.
struct TextCharacter
{
    char32_t codepoint = 0; // U+FFFC for an inline sprite
    int element = 0;        // index of its rich-text element
    int line = 0;
    bool isSprite = false;
    bool isVisible = true; // false for spaces
    float size = 0.0f;
    float advance = 0.0f;
    Vector2 origin;     // left end of its baseline
    Vector2 bottomLeft; // its box
    Vector2 topRight;
};

struct TextLine
{
    int firstCharacter = 0;
    int characterCount = 0;
    float width = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    float height = 0.0f;
    float baseline = 0.0f; // y of the baseline in local space
    float left = 0.0f;     // x where the line starts
};

struct TextLayoutSettings
{
    engine::Rect rect; // the text's rectangle in local space
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f; // multiplies the line height
    const FontAsset* font = nullptr;
};

struct TextLayoutResult
{
    std::vector<RichTextElement> elements;
    std::vector<TextCharacter> characters;
    std::vector<TextLine> lines;
    float width = 0.0f;  // widest line
    float height = 0.0f; // all lines
};

// Lays parsed rich text out in a rectangle: lines break at "\n"/<br>, and when wrapping, after
// spaces, around wide characters, or anywhere in a word too long for a line.
class TextLayout
{
public:
    static TextLayoutResult Build(std::vector<RichTextElement> elements, const TextLayoutSettings& settings);

    static const ITextMeasurer& Measurer();
    // Not owned; nullptr returns to the approximate measurer.
    static void SetMeasurer(const ITextMeasurer* measurer);
};

} // namespace engine

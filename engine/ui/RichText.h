#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// One piece of a parsed rich text, its style resolved.
struct RichTextElement
{
    enum class Kind
    {
        Text,     // characters of one style
        Sprite,   // an inline sprite <sprite=N> or <sprite name="x">
        LineBreak // "\n" or <br>
    };

    Kind kind = Kind::Text;
    std::string text;      // UTF-8 (Text only)
    bool hasColor = false; // false: the text's own colour
    engine::Color color = engine::Color::White();
    float size = 0.0f; // resolved size
    bool bold = false;
    bool italic = false;
    int spriteIndex = -1;   // <sprite=N>; -1 when given by name
    std::string spriteName; // <sprite name="x">

    friend bool operator==(const RichTextElement&, const RichTextElement&) = default;
};

// The rich-text markup of the game's texts: <color=name> or <color=#RRGGBB(AA)> (also the
// short <#RRGGBB>), </color>; <size=N> (N, N%, +N, -N; % and signed values relative to the
// text's size), </size>; <b>, <i> and their closings; <sprite=N>, <sprite index=N>,
// <sprite name="x">; <br> and "\n" for line breaks. Tag names are case-insensitive, values may
// be quoted. A tag that is not one of these, or whose value does not parse, stays as literal
// text; a closing tag without its opening is dropped.
class RichText
{
public:
    // Without richText the whole text is literal (only "\n" breaks lines).
    static std::vector<RichTextElement> Parse(std::string_view text, bool richText, float baseSize);
    // A colour by name (red, green, blue, white, black, yellow, orange, purple, cyan, magenta,
    // grey, ...) or "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA".
    static bool ParseColor(std::string_view value, engine::Color& out);
    // The text as shown: tags removed, an inline sprite as U+FFFC, line breaks as "\n".
    static std::string StripTags(std::string_view text);
};

} // namespace engine

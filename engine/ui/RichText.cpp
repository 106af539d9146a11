/*
 * Turns marked-up text into a flat list of styled pieces, and reads the colour values that tags
 * use. Parse walks the text with a pending run of literal characters; before a line break or a
 * possible tag it hands that run to a Builder, which stamps the current Style on it. ApplyTag then
 * changes the Style, adds a sprite or line break, or refuses the tag, whose characters stay in the
 * run. The run must be handed over before the Style changes, or it would take the style of the tag
 * behind it. StripTags runs the same parse and keeps only the content.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace engine
{
namespace
{

// The result has as many bytes as the input, so an offset found in the lowered copy also holds in
// the original; ApplyTag relies on this. The cast to unsigned char is needed because std::tolower
// is undefined for most negative values, which UTF-8 bytes can be as plain char.
std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The result is a view into the caller's characters and must not outlive them.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Outer spaces go first, then one pair of equal quotes. Spaces inside the quotes stay, and a lone
// or mismatched quote is left in the value.
std::string_view Unquote(std::string_view text)
{
    text = Trim(text);
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return text;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The whole trimmed text must be one finite number: "12x" fails on the end check, and "inf", which
// from_chars accepts, on isfinite. out may have been written even when the result is false.
bool ParseNumber(std::string_view text, float& out)
{
    text = Trim(text);
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars takes a leading minus but no plus.
    if (*begin == '+') ++begin;
    const auto result = std::from_chars(begin, end, out);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

// Unlike ParseNumber this takes no leading plus. Negative numbers pass, so the callers check the
// range themselves.
bool ParseInt(std::string_view text, int& out)
{
    text = Trim(text);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// The size a <size=...> value gives, relative values against the text's size.
std::optional<float> ParseSize(std::string_view value, float baseSize)
{
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    float number = 0.0f;
    // With a base of 20, "150%" and "1.5em" both give 30, "+4" gives 24 and "4" gives 4. The base
    // is the size passed to Parse, not that of an enclosing tag, so nested percentages do not
    // multiply.
    if (value.back() == '%')
    {
        if (!ParseNumber(value.substr(0, value.size() - 1), number)) return std::nullopt;
        return std::max(0.0f, baseSize * number / 100.0f);
    }
    if (value.size() > 2 && value.substr(value.size() - 2) == "em")
    {
        if (!ParseNumber(value.substr(0, value.size() - 2), number)) return std::nullopt;
        return std::max(0.0f, baseSize * number);
    }
    // The length test leaves a bare "px" whole, so front() below has a character to read.
    if (value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
    // The sign is looked at only after % and em are dealt with, so it means an offset for plain
    // and px numbers alone. Results below zero become 0.
    const bool relative = value.front() == '+' || value.front() == '-';
    if (!ParseNumber(value, number)) return std::nullopt;
    return std::max(0.0f, relative ? baseSize + number : number);
}

// The tags open at the current point of the text. The last entry of a list is the innermost tag
// and wins; an empty list means the text's own colour or size. Bold and italic are counters, so in
// "<b><b>x</b>y" the y is still bold.
struct Style
{
    std::vector<engine::Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    int italic = 0;
};

// Collects the elements in text order and gives each the style in force when it is added.
class Builder
{
public:
    Builder(float baseSize) : m_BaseSize(baseSize) {}

    void Characters(std::string_view text, const Style& style)
    {
        if (text.empty()) return;
        RichTextElement element = Styled(style);
        element.kind = RichTextElement::Kind::Text;
        // Text that goes on in the same style joins the previous element. Runs are cut at refused
        // tags and carriage returns, so without this "a<x>b" would come out as "a" and "<x>b".
        if (!m_Out.empty())
        {
            RichTextElement& last = m_Out.back();
            if (last.kind == RichTextElement::Kind::Text && last.hasColor == element.hasColor &&
                last.color == element.color && last.size == element.size && last.bold == element.bold &&
                last.italic == element.italic)
            {
                last.text.append(text);
                return;
            }
        }
        element.text = std::string(text);
        m_Out.push_back(std::move(element));
    }

    // The caller fills in the kind and the sprite fields; the style fields are overwritten here.
    void Add(RichTextElement element, const Style& style)
    {
        const RichTextElement styled = Styled(style);
        element.hasColor = styled.hasColor;
        element.color = styled.color;
        element.size = styled.size;
        element.bold = styled.bold;
        element.italic = styled.italic;
        m_Out.push_back(std::move(element));
    }

    // Moves the list out, so this is the last call on a builder.
    std::vector<RichTextElement> Take() { return std::move(m_Out); }

private:
    RichTextElement Styled(const Style& style) const
    {
        RichTextElement element;
        element.hasColor = !style.colors.empty();
        if (element.hasColor) element.color = style.colors.back();
        element.size = style.sizes.empty() ? m_BaseSize : style.sizes.back();
        element.bold = style.bold > 0;
        element.italic = style.italic > 0;
        return element;
    }

    float m_BaseSize;
    std::vector<RichTextElement> m_Out;
};

// Applies one tag; false when it is not a tag we know (it is then literal text).
bool ApplyTag(std::string_view body, Style& style, Builder& builder, float baseSize)
{
    // A refused tag leaves style and builder untouched, as each branch parses its value before it
    // changes either.
    body = Trim(body);
    if (body.empty()) return false;
    const std::string lower = Lower(body);
    if (lower == "/color")
    {
        if (!style.colors.empty()) style.colors.pop_back();
        return true;
    }
    if (lower == "/size")
    {
        if (!style.sizes.empty()) style.sizes.pop_back();
        return true;
    }
    if (lower == "b" || lower == "i")
    {
        ++(lower == "b" ? style.bold : style.italic);
        return true;
    }
    if (lower == "/b" || lower == "/i")
    {
        int& counter = lower == "/b" ? style.bold : style.italic;
        // Without the floor at 0 a stray "</b>" would cancel the next "<b>".
        counter = std::max(0, counter - 1);
        return true;
    }
    if (lower == "br" || lower == "br/" || lower == "br /")
    {
        RichTextElement element;
        element.kind = RichTextElement::Kind::LineBreak;
        builder.Add(std::move(element), style);
        return true;
    }
    if (body.front() == '#')
    {
        engine::Color color;
        if (!RichText::ParseColor(body, color)) return false;
        style.colors.push_back(color);
        return true;
    }
    if (lower.rfind("color=", 0) == 0)
    {
        engine::Color color;
        if (!RichText::ParseColor(Unquote(body.substr(6)), color)) return false;
        style.colors.push_back(color);
        return true;
    }
    if (lower.rfind("size=", 0) == 0)
    {
        const auto size = ParseSize(body.substr(5), baseSize);
        if (!size) return false;
        style.sizes.push_back(*size);
        return true;
    }
    if (lower.rfind("sprite", 0) == 0)
    {
        // Cut from body and not from the lowered copy, so sprite names keep their case.
        std::string_view rest = Trim(body.substr(6));
        RichTextElement element;
        element.kind = RichTextElement::Kind::Sprite;
        const std::string restLower = Lower(rest);
        int index = -1;
        if (!rest.empty() && rest.front() == '=')
        {
            const std::string_view value = Unquote(rest.substr(1));
            // A whole number of 0 or more is an index, other non-empty values are names:
            // "<sprite=3>" sets index 3, "<sprite=coin>" the name coin. The index= form below has
            // no such fallback and refuses the tag instead.
            if (ParseInt(value, index) && index >= 0)
                element.spriteIndex = index;
            else if (!value.empty())
                element.spriteName = std::string(value);
            else
                return false;
        }
        else if (restLower.rfind("index=", 0) == 0)
        {
            if (!ParseInt(Unquote(rest.substr(6)), index) || index < 0) return false;
            element.spriteIndex = index;
        }
        else if (restLower.rfind("name=", 0) == 0)
        {
            const std::string_view value = Unquote(rest.substr(5));
            if (value.empty()) return false;
            element.spriteName = std::string(value);
        }
        else
            return false;
        builder.Add(std::move(element), style);
        return true;
    }
    return false;
}

} // namespace

// out is written only on success. Quotes are not removed here; ApplyTag does that for a color=
// value.
bool RichText::ParseColor(std::string_view value, engine::Color& out)
{
    value = Trim(value);
    if (value.empty()) return false;
    if (value.front() == '#')
    {
        const std::string_view hex = value.substr(1);
        // Checked up front, so that the -1 of HexValue cannot get into the arithmetic below.
        for (char c : hex)
            if (HexValue(c) < 0) return false;
        auto pair = [&](std::size_t at)
        { return static_cast<float>(HexValue(hex[at]) * 16 + HexValue(hex[at + 1])) / 255.0f; };
        // A single digit stands for itself doubled: 8 becomes 8 * 17 = 136, which is 0x88, and F
        // becomes 255.
        auto single = [&](std::size_t at) { return static_cast<float>(HexValue(hex[at]) * 17) / 255.0f; };
        switch (hex.size())
        {
        case 3:
            out = {single(0), single(1), single(2), 1.0f};
            return true;
        case 4:
            out = {single(0), single(1), single(2), single(3)};
            return true;
        case 6:
            out = {pair(0), pair(2), pair(4), 1.0f};
            return true;
        case 8:
            out = {pair(0), pair(2), pair(4), pair(6)};
            return true;
        default:
            return false;
        }
    }
    struct Named
    {
        const char* name;
        unsigned rgb;
    };
    // Names must be written in lower case here, as the value is lowered before it is compared.
    static constexpr Named Names[] = {
        {"black", 0x000000},     {"blue", 0x0000FF},    {"green", 0x00FF00},  {"orange", 0xFF8000},
        {"purple", 0xA020F0},    {"red", 0xFF0000},     {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
        {"aqua", 0x00FFFF},      {"cyan", 0x00FFFF},    {"brown", 0xA52A2A},  {"darkblue", 0x0000A0},
        {"fuchsia", 0xFF00FF},   {"magenta", 0xFF00FF}, {"grey", 0x808080},   {"gray", 0x808080},
        {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},    {"maroon", 0x800000}, {"navy", 0x000080},
        {"olive", 0x808000},     {"silver", 0xC0C0C0},  {"teal", 0x008080},
    };
    const std::string lower = Lower(value);
    for (const Named& named : Names)
        if (lower == named.name)
        {
            // Orange, 0xFF8000, splits into 255, 128 and 0, which gives about (1, 0.502, 0) with
            // full alpha.
            out = {static_cast<float>((named.rgb >> 16) & 0xFF) / 255.0f,
                   static_cast<float>((named.rgb >> 8) & 0xFF) / 255.0f,
                   static_cast<float>(named.rgb & 0xFF) / 255.0f, 1.0f};
            return true;
        }
    return false;
}

std::vector<RichTextElement> RichText::Parse(std::string_view text, bool richText, float baseSize)
{
    Builder builder(baseSize);
    Style style;
    std::size_t runStart = 0;
    std::size_t i = 0;
    // Uses runStart and style as they are at the moment of the call. Characters ignores an empty
    // run.
    auto flush = [&](std::size_t end) { builder.Characters(text.substr(runStart, end - runStart), style); };
    while (i < text.size())
    {
        const char c = text[i];
        // A carriage return is no glyph: "\r\n" breaks once, at its '\n'.
        if (c == '\r')
        {
            flush(i);
            runStart = ++i;
            continue;
        }
        if (c == '\n')
        {
            flush(i);
            RichTextElement element;
            element.kind = RichTextElement::Kind::LineBreak;
            builder.Add(std::move(element), style);
            runStart = ++i;
            continue;
        }
        if (c == '<' && richText)
        {
            const std::size_t close = text.find('>', i + 1);
            const std::size_t nextOpen = text.find('<', i + 1);
            // A '<' can start a tag only if its '>' comes before the next '<'. In "1 < 2 <b>x" the
            // first '<' stays literal and "<b>" is still found.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen))
            {
                flush(i);
                const std::string_view body = text.substr(i + 1, close - i - 1);
                if (ApplyTag(body, style, builder, baseSize))
                {
                    runStart = close + 1;
                    i = close + 1;
                    continue;
                }
                // Not a tag of ours: the characters stay, from the '<' on.
                runStart = i;
            }
        }
        // After a refused tag this steps over the '<' alone, so a line break inside its body still
        // breaks the line.
        ++i;
    }
    // The characters behind the last tag or break are still pending.
    flush(text.size());
    return builder.Take();
}

std::string RichText::StripTags(std::string_view text)
{
    std::string out;
    // The base size can be 0: sizes are not read here and do not decide whether a tag parses.
    for (const RichTextElement& element : Parse(text, true, 0.0f))
    {
        switch (element.kind)
        {
        case RichTextElement::Kind::Text:
            out += element.text;
            break;
        case RichTextElement::Kind::Sprite:
            out += "\xEF\xBF\xBC";
            break;
        case RichTextElement::Kind::LineBreak:
            out += '\n';
            break;
        }
    }
    return out;
}

} // namespace engine

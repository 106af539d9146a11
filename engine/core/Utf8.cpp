/*
 * Converts between UTF-8 bytes and code points. Decode and Split both step through text with Next,
 * so they agree on where each character starts and on what is malformed. Append is the reverse
 * path, choosing one to four bytes by the size of the code point.
 */
#include "engine/core/Utf8.h"

namespace engine
{

char32_t Utf8::Next(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
    {
        ++at;
        return lead;
    }
    // Length stays 0 for a stray continuation byte or a lead of 0xF8 and above, which marks the
    // byte as malformed.
    std::size_t length = 0;
    char32_t codepoint = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        codepoint = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        codepoint = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        codepoint = lead & 0x07;
    }
    // The length test comes first, so a sequence cut off by the end of the text is never read past
    // it.
    bool valid = length > 0 && at + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k)
    {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80)
            valid = false;
        else
            codepoint = (codepoint << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t Minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The bytes C0 80 would decode to 0, below the two-byte minimum of 0x80, and are refused.
    if (valid &&
        (codepoint < Minimum[length] || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)))
        valid = false;
    if (!valid)
    {
        // Only the lead is skipped, so the next byte gets its own try: E2 41 gives U+FFFD and then
        // the letter A.
        ++at;
        return 0xFFFD;
    }
    at += length;
    return codepoint;
}

std::vector<char32_t> Utf8::Decode(std::string_view text)
{
    std::vector<char32_t> out;
    // Each code point takes at least one byte, so this reservation is always enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        out.push_back(Next(text, i));
    return out;
}

std::vector<std::string_view> Utf8::Split(std::string_view text)
{
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < text.size();)
    {
        const std::size_t first = i;
        Next(text, i);
        // The pieces are views into the caller's text, which must outlive them; joined in order
        // they give it back unchanged.
        out.push_back(text.substr(first, i - first));
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t c)
{
    if (c < 0x80)
        out.push_back(static_cast<char>(c));
    else if (c < 0x800)
    {
        // For U+00E9 the top bits give C3 and the low six give A9; Next turns these back into E9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else if (c < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8::Encode(char32_t codepoint)
{
    std::string out;
    Append(out, codepoint);
    return out;
}

bool Utf8::IsWide(char32_t c)
{
    // Both ends of each range are included: U+3042 is wide, while U+303F falls in a gap and is
    // not.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x2FFFD) ||
           (c >= 0x30000 && c <= 0x3FFFD);
}

} // namespace engine

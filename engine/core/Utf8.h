#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// UTF-8 code points. Malformed bytes decode as U+FFFD, one per bad byte, so a bad text still
// shows where it is bad.
class Utf8
{
public:
    // The code point at text[at] (at < size), moving at past it; a malformed byte gives U+FFFD
    // and moves one byte. Every reading of UTF-8 in the game goes through here.
    static char32_t Next(std::string_view text, std::size_t& at);
    static std::vector<char32_t> Decode(std::string_view text);
    // The bytes of each code point (a malformed byte on its own).
    static std::vector<std::string_view> Split(std::string_view text);
    static void Append(std::string& out, char32_t codepoint);
    static std::string Encode(char32_t codepoint);
    // East Asian wide characters (CJK ideographs, kana, hangul, full-width forms): a line may
    // break before or after any of them.
    static bool IsWide(char32_t codepoint);
};

} // namespace engine

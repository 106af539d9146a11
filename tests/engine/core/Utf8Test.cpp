/*
 * Runs a table of well-formed and malformed texts through splitting, decoding and character
 * counting, which must all find the same number of characters, then checks single steps through a
 * text with Next. The caller holds the byte position, and Next both reads and advances it.
 */
#include "engine/tween/TextTween.h"
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace
{

using engine::Utf8;

// The expected pieces are raw bytes, so a malformed byte stays in the list as itself rather than
// as a replacement character.
struct SplitCase
{
    const char* name;
    std::string text;
    std::vector<std::string> points;
};

// Every reader of UTF-8 (decoding, splitting, counting typed characters) follows one rule: a
// malformed byte is one character of its own.
TEST(Utf8, EveryReaderSplitsTheSameWay)
{
    const std::vector<SplitCase> cases = {
        {"ascii", "ab", {"a", "b"}},
        {"two to four bytes",
         "\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80",
         {"\xC3\xA9", "\xE4\xBD\xA0", "\xF0\x9F\x98\x80"}},
        {"truncated", "a\xE4\xBD", {"a", "\xE4", "\xBD"}},
        {"stray continuation", "\x80z", {"\x80", "z"}},
        {"overlong two bytes", "\xC0\xAF", {"\xC0", "\xAF"}},
        {"overlong three bytes", "\xE0\x80\xAF", {"\xE0", "\x80", "\xAF"}},
        {"surrogate", "\xED\xA0\x80", {"\xED", "\xA0", "\x80"}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {"\xF4", "\x90", "\x80", "\x80"}},
        {"no lead byte", "\xFF!", {"\xFF", "!"}},
    };
    for (const SplitCase& c : cases)
    {
        std::vector<std::string> split;
        for (std::string_view point : Utf8::Split(c.text))
            split.emplace_back(point);
        EXPECT_EQ(split, c.points) << c.name;
        EXPECT_EQ(Utf8::Decode(c.text).size(), c.points.size()) << c.name;
        EXPECT_EQ(engine::TextTween::CountCharacters(c.text, false), c.points.size()) << c.name;
    }
}

TEST(Utf8, NextGivesTheCodePointAndMovesPastIt)
{
    // Three bytes for U+4F60, then three that would encode the surrogate U+D800. The first step
    // moves from 0 to 3, the second only from 3 to 4, since a malformed lead byte is passed alone.
    const std::string text = "\xE4\xBD\xA0\xED\xA0\x80";
    std::size_t at = 0;
    EXPECT_EQ(Utf8::Next(text, at), U'\u4F60');
    EXPECT_EQ(at, 3u);
    EXPECT_EQ(Utf8::Next(text, at), U'\uFFFD') << "a surrogate is not a character";
    EXPECT_EQ(at, 4u);
}

} // namespace

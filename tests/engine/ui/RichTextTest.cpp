/*
 * Follows rich text from markup to placed characters: a table of inputs goes through the parser
 * and is compared as short strings, then tag stripping, colour parsing, UTF-8 conversion and line
 * layout are checked on their own. The layout tests feed parsed elements straight into the layout
 * builder, so a change in the parser can show up there too. They set only a rectangle and
 * sometimes an alignment, so their expected positions follow from the approximate character widths
 * and the text size of 20.
 */
#include "engine/core/Utf8.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace engine;

namespace
{

// A compact picture of parsed elements: T(text|color|size|bi) S(index|name|size) B.
std::string Describe(const std::vector<RichTextElement>& elements)
{
    std::ostringstream out;
    for (const RichTextElement& e : elements)
    {
        switch (e.kind)
        {
        case RichTextElement::Kind::Text:
            out << "T(" << e.text;
            if (e.hasColor)
                out << "|" << static_cast<int>(e.color.r * 255 + 0.5f) << ","
                    << static_cast<int>(e.color.g * 255 + 0.5f) << ","
                    << static_cast<int>(e.color.b * 255 + 0.5f) << ","
                    << static_cast<int>(e.color.a * 255 + 0.5f);
            // Left out when it equals 30, the default size the Elements test passes to Parse; the
            // two must change together. A tag that sets exactly 30 would not show in the picture.
            if (e.size != 30.0f) out << "|" << e.size;
            if (e.bold || e.italic) out << "|" << (e.bold ? "b" : "") << (e.italic ? "i" : "");
            out << ")";
            break;
        case RichTextElement::Kind::Sprite:
            // Index and name are both written, so a sprite chosen by name reads S(-1|coin|30) and
            // one chosen by index leaves the middle empty, S(3||30).
            out << "S(" << e.spriteIndex << "|" << e.spriteName << "|" << e.size << ")";
            break;
        case RichTextElement::Kind::LineBreak:
            out << "B";
            break;
        }
    }
    return out.str();
}

// One row of the table: the input, whether tags are read, and the picture Describe should give.
// The rows hold bare pointers, which is fine for string literals because they live as long as the
// program.
struct ParseCase
{
    const char* text;
    bool rich;
    const char* expected;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase>
{
};

} // namespace

TEST_P(RichTextParse, Elements)
{
    const ParseCase& c = GetParam();
    // Describe returns a std::string, so this compares contents and not pointers. The input is
    // streamed because the generated test name carries only the row's index.
    EXPECT_EQ(Describe(RichText::Parse(c.text, c.rich, 30.0f)), c.expected) << c.text;
}

// Relative sizes start from the default of 30: 150% gives 45, +10 gives 40 and -10 gives 20.
// Colours nest: closing the blue inside the red brings red back for c, and d after the last
// closing tag has no colour. A sprite takes the size in force around it, 60 in the row that sets
// 60.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(ParseCase{"plain", true, "T(plain)"}, ParseCase{"", true, ""},
                      ParseCase{"<color=green>+5</color>\n+3", true, "T(+5|0,255,0,255)BT(+3)"},
                      ParseCase{"<color=#FF000080>half</color>", true, "T(half|255,0,0,128)"},
                      ParseCase{"<color=#f00>red</color>", true, "T(red|255,0,0,255)"},
                      ParseCase{"<COLOR=\"Yellow\">y</color>", true, "T(y|255,255,0,255)"},
                      ParseCase{"<#00FF00>g</color>", true, "T(g|0,255,0,255)"},
                      ParseCase{"<color=red>a<color=blue>b</color>c</color>d", true,
                                "T(a|255,0,0,255)T(b|0,0,255,255)T(c|255,0,0,255)T(d)"},
                      ParseCase{"<size=40>big</size>", true, "T(big|40)"},
                      ParseCase{"<size=150%>x</size>", true, "T(x|45)"},
                      ParseCase{"<size=+10>x</size><size=-10>y</size>", true, "T(x|40)T(y|20)"},
                      ParseCase{"<b>bold</b><i>it</i>", true, "T(bold|b)T(it|i)"},
                      ParseCase{"<sprite=3>", true, "S(3||30)"},
                      ParseCase{"<sprite index=12>", true, "S(12||30)"},
                      ParseCase{"<sprite name=\"coin\">x", true, "S(-1|coin|30)T(x)"},
                      ParseCase{"<size=60>a<sprite=1></size>", true, "T(a|60)S(1||60)"},
                      ParseCase{"a<br>b", true, "T(a)BT(b)"},
                      // A carriage return draws nothing: "\r\n" is one break, a lone one none.
                      ParseCase{"<size=45>A</size>\r\n<size=60>B</size>", true, "T(A|45)BT(B|60)"},
                      ParseCase{"a\rb", false, "T(ab)"},
                      // Not tags of ours, or values that do not parse: literal text.
                      ParseCase{"<foo>x</foo>", true, "T(<foo>x</foo>)"},
                      ParseCase{"<color=nope>x", true, "T(<color=nope>x)"},
                      ParseCase{"<size=big>x", true, "T(<size=big>x)"}, ParseCase{"1 < 2", true, "T(1 < 2)"},
                      ParseCase{"a <b", true, "T(a <b)"}, ParseCase{"<<b>x</b>", true, "T(<)T(x|b)"},
                      // A closing tag without its opening is dropped.
                      ParseCase{"x</color>y", true, "T(xy)"},
                      // Without rich text every character is literal; only line breaks break.
                      ParseCase{"<color=red>x</color>\ny", false, "T(<color=red>x</color>)BT(y)"}));

TEST(RichText, StripTagsGivesTheShownText)
{
    // The sprite becomes U+FFFC, the object replacement character, written here as its three UTF-8
    // bytes. The colour tags vanish, while the space between them stays.
    EXPECT_EQ(RichText::StripTags("<color=red>你好</color> <sprite=2>!"), "你好 \xEF\xBF\xBC!");
}

TEST(RichText, ColorsByNameAndHex)
{
    Color color;
    EXPECT_TRUE(RichText::ParseColor("white", color));
    EXPECT_EQ(color, Color::White());
    EXPECT_TRUE(RichText::ParseColor("#00000000", color));
    // Fully transparent black is a valid colour, so success has to be read from the return value
    // and not from the colour.
    EXPECT_EQ(color, Color(0, 0, 0, 0));
    // Five digits fit none of the hex forms, and G is not a hex digit.
    EXPECT_FALSE(RichText::ParseColor("#12345", color));
    EXPECT_FALSE(RichText::ParseColor("#GG0000", color));
    EXPECT_FALSE(RichText::ParseColor("", color));
}

TEST(Utf8, DecodesAndMarksBadBytes)
{
    EXPECT_EQ(Utf8::Decode("a你"), (std::vector<char32_t>{'a', 0x4F60}));
    // 0xC3 opens a two-byte sequence that never gets its second byte, which gives one replacement
    // character.
    EXPECT_EQ(Utf8::Decode("\xC3"), (std::vector<char32_t>{0xFFFD}));
    // These two bytes would spell a slash in more bytes than it needs. Each bad byte gives its own
    // replacement character.
    EXPECT_EQ(Utf8::Decode("\xC0\xAF"), (std::vector<char32_t>{0xFFFD, 0xFFFD})) << "overlong";
    EXPECT_EQ(Utf8::Encode(0x1F600), "\xF0\x9F\x98\x80");
}

TEST(TextLayout, WrapsAtSpacesAndAroundWideCharactersAndAligns)
{
    TextLayoutSettings settings;
    // Approximate metrics: Latin half an em (10 at size 20), wide characters one em.
    settings.rect = {0, 0, 100, 200};
    auto layout = TextLayout::Build(RichText::Parse("hello world", true, 20.0f), settings);
    // Eleven characters of 10 make 110, over the 100 available, so the line breaks at the space
    // into two words of 50. An assert, because the lines are indexed next.
    ASSERT_EQ(layout.lines.size(), 2u) << "\"hello world\" is 110 wide";
    EXPECT_FLOAT_EQ(layout.lines[0].width, 50.0f) << "trailing space not counted";
    EXPECT_FLOAT_EQ(layout.lines[1].width, 50.0f);
    // Two lines of size 20 make 48, so 24 a line.
    EXPECT_FLOAT_EQ(layout.height, 48.0f);

    layout = TextLayout::Build(RichText::Parse("一二三四五六", true, 20.0f), settings);
    EXPECT_EQ(layout.lines.size(), 2u) << "wide characters break anywhere";
    // Five characters of 20 fill the 100 exactly and still fit; the sixth goes to the next line.
    EXPECT_EQ(layout.lines[0].characterCount, 5);

    settings.alignment = TextAnchor::MiddleCenter;
    layout = TextLayout::Build(RichText::Parse("abcd", true, 20.0f), settings);
    ASSERT_EQ(layout.characters.size(), 4u);
    // Four letters take 40 of the 100, and half of the remaining 60 lies on the left. The check
    // below finds the middle of the character's box at half of the height of 200.
    EXPECT_FLOAT_EQ(layout.characters[0].origin.x, 30.0f);
    EXPECT_FLOAT_EQ(layout.characters[0].bottomLeft.y +
                        (layout.characters[0].topRight.y - layout.characters[0].bottomLeft.y) / 2,
                    100.0f);

    settings.alignment = TextAnchor::UpperRight;
    layout = TextLayout::Build(RichText::Parse("abcdefghijklmnop", true, 20.0f), settings);
    EXPECT_EQ(layout.lines.size(), 2u) << "a word longer than the line breaks inside";
    // Sixteen letters need 160, so the last one sits on the second line; its right edge must meet
    // the right edge of the rectangle.
    EXPECT_FLOAT_EQ(layout.characters.back().topRight.x, 100.0f);
}

TEST(TextLayout, InlineSpriteIsOneCharacterOfTheTextSize)
{
    TextLayoutSettings settings;
    settings.rect = {0, 0, 500, 100};
    const auto layout = TextLayout::Build(RichText::Parse("a<sprite=0>b", true, 20.0f), settings);
    ASSERT_EQ(layout.characters.size(), 3u);
    EXPECT_TRUE(layout.characters[1].isSprite);
    EXPECT_FLOAT_EQ(layout.characters[1].advance, 20.0f);
    // The letter a advances 10 and the sprite 20, so b starts at 30.
    EXPECT_FLOAT_EQ(layout.characters[2].origin.x, 30.0f);
    EXPECT_FLOAT_EQ(layout.characters[1].topRight.y - layout.characters[1].bottomLeft.y, 20.0f);
}

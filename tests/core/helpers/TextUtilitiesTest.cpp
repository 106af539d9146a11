/*
 * Checks the helpers that turn values into display text and that rewrite, split or compare
 * strings. Most cases are exact input and output pairs, because small choices such as a dropped
 * zero or a rounding direction are part of the result. Functions that write into a text object get
 * a small fake that keeps the content for comparison. Malformed input usually comes back unchanged
 * or as a neutral result, and where an error is expected too, a log capture is opened just before
 * the call.
 */
#include "core/helpers/GameHelperFormat.h"
#include "core/helpers/GameHelperText.h"
#include "core/helpers/GameMathText.h"
#include "core/helpers/ToolsText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

// Stands in for a UI or world text: the helpers only set its content.
struct FakeText
{
    std::string content;
    void SetText(std::string text) { content = std::move(text); }
};

TEST(GameHelperFormatTest, NumbersAndNames)
{
    EXPECT_EQ(GameHelper::ToString(-42), "-42");
    EXPECT_EQ(GameHelper::ToString(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    // Floats are written with up to 7 significant digits and doubles with up to 15, without
    // trailing zeros, so 0.1f does not show its binary error. 1e16 needs more than 15 digits
    // before the point and switches to the exponent form.
    EXPECT_EQ(GameHelper::ToString(100.0f), "100");
    EXPECT_EQ(GameHelper::ToString(0.99f), "0.99");
    EXPECT_EQ(GameHelper::ToString(0.1f), "0.1");
    EXPECT_EQ(GameHelper::ToString(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(GameHelper::ToString(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(GameHelper::ToString(100.0), "100");
    EXPECT_EQ(GameHelper::ToString(1e16), "1E+16");

    // Enum values print the name of their enumerator. A number without one, such as 99, prints as
    // digits instead of failing.
    EXPECT_EQ(GameHelper::ToString(GameEnum::SpineAnimState::by_attack), "by_attack");
    EXPECT_EQ(GameHelper::ToString(static_cast<GameEnum::SpineAnimState>(99)), "99");
    EXPECT_EQ(GameHelper::ToString(GameEnum::SpineEvent::Audio_1010000_Event), "Audio_1010000_Event");
    EXPECT_EQ(GameHelper::ToString(GameEnum::SpineBoneName::TopAnchor), "TopAnchor");
    EXPECT_EQ(GameHelper::ToString(GameEnum::QualityType::Purple), "Purple");
    EXPECT_EQ(GameHelper::ToString(static_cast<GameEnum::QualityType>(-1)), "-1");
    EXPECT_EQ(GameHelper::ToString(GameEnum::Layer::UI2D), "UI2D");
    EXPECT_EQ(GameHelper::ToString(GameMath::NotationStyle::SCIENTIFIC), "SCIENTIFIC");
    EXPECT_EQ(GameHelper::ToString(GameEnum::AtlasType::Chapter), "Chapter");
    EXPECT_EQ(GameHelper::ToString(GameEnum::SpineArtType::UI_Heros), "UI_Heros");
    EXPECT_EQ(GameHelper::ToString(static_cast<GameEnum::SpineArtType>(10)), "10");
    // The expected text is the readable type name with its namespace, not the mangled form that
    // type_info::name() gives with GCC and Clang.
    EXPECT_EQ(GameHelper::ToString(typeid(FakeText)), "(anonymous namespace)::FakeText");
    EXPECT_EQ(GameHelper::ToString(typeid(GameEnum)), "GameEnum");
}

// One input and its exact expected text, shared by the rows of the percent table.
struct PercentCase
{
    double value;
    const char* text;
};

TEST(GameHelperFormatTest, PercentIntAndPriceTexts)
{
    // At most two decimals stay, and trailing zeros and a leading zero before the point are
    // dropped: 7.10 gives "7.1" and 0.5 gives ".5". What rounds to zero becomes an empty text. The
    // double nearest 1.005 lies slightly below it, yet "1.01" is expected, so rounding has to
    // follow the decimal digits and send halves away from zero.
    const PercentCase cases[] = {
        {12.345, "12.35"}, {12.5, "12.5"}, {0.5, ".5"},         {0, ""},      {0.001, ""},   {100, "100"},
        {1.005, "1.01"},   {-0.5, "-.5"},  {-12.345, "-12.35"}, {0.995, "1"}, {7.10, "7.1"},
    };
    for (const PercentCase& c : cases)
        EXPECT_EQ(GameHelper::ToPercentString(c.value), c.text) << c.value;
    // Decimals are cut towards zero, so -7.9 gives -7 and not -8. Values beyond int32 stop at its
    // limit, since converting them directly would be undefined behaviour.
    EXPECT_EQ(GameHelper::ToIntString(7.9), "7");
    EXPECT_EQ(GameHelper::ToIntString(-7.9), "-7");
    EXPECT_EQ(GameHelper::ToIntString(1e20), "2147483647");
    EXPECT_EQ(GameHelper::ToIntString(12), "12");
    EXPECT_EQ(GameHelper::GetRmbTxt(4.99f), "$4.99");
    EXPECT_EQ(GameHelper::GetRmbTxt(30.0f), "$30");
    EXPECT_EQ(GameHelper::GetRmbTxt(0.1f), "$0.1");
}

TEST(ToolsTextTest, StrCombine)
{
    // Parts are joined without a separator, so the caller supplies any slash. Empty parts leave no
    // trace.
    EXPECT_EQ(Tools::GetStrCombine({"getUserInfo/", "abc", "/", "7"}), "getUserInfo/abc/7");
    EXPECT_EQ(Tools::GetStrCombine({"a", "", "b"}), "ab");
    const std::vector<std::string> parts{"x", "", "y"};
    EXPECT_EQ(Tools::GetStrCombine(parts), "xy");
    EXPECT_EQ(Tools::GetStrCombine(std::initializer_list<std::string_view>{}), "");
}

TEST(ToolsTextTest, HandleDescribeText)
{
    EXPECT_EQ(Tools::HandleDescribeText("攻击+{0}%", "15"), "攻击+15%");
    // Both kinds of brace act as separators, giving the pieces a, x, b and c. The value takes the
    // place of the second piece, and whatever follows the third is dropped.
    EXPECT_EQ(Tools::HandleDescribeText("a{x}b}c", "Z"), "aZb");
    EXPECT_EQ(Tools::HandleDescribeText("no braces", "Z"), "no braces");
    testing_support::LogCapture log;
    // A single brace does not form a placeholder: the text comes back as it was, and an error is
    // logged.
    EXPECT_EQ(Tools::HandleDescribeText("open { only", "Z"), "open { only");
    EXPECT_TRUE(log.HasError("Tools.HandleDescribeText"));
}

TEST(ToolsTextTest, GetDescription)
{
    // Unlike HandleDescribeText, this fills every {0} and leaves other braces alone, including
    // {0:N}.
    EXPECT_EQ(Tools::GetDescription("获得{0}金币, {0}!", "12"), "获得12金币, 12!");
    EXPECT_EQ(Tools::GetDescription("{1} stays, {0:N} stays", "v"), "{1} stays, {0:N} stays");
    // With true, the value is multiplied by 100, rounded to a whole number and followed by a
    // percent sign.
    EXPECT_EQ(Tools::GetDescription("up {0}", 0.125f, true), "up 12%"); // 12.5 goes to the even 12
    EXPECT_EQ(Tools::GetDescription("up {0}", 0.256f, true), "up 26%");
    EXPECT_EQ(Tools::GetDescription("up-{0}", -0.256f, true), "up-26%"); // only the value loses "-"
    EXPECT_EQ(Tools::GetDescription("x-{0}", -1.5f, false), "x1.5");     // the whole text loses "-"
    EXPECT_EQ(Tools::GetDescription("{0}", 0.1f, false), "0.1");
}

TEST(ToolsTextTest, CrowText)
{
    const std::string filler(Tools::CrowTextFiller);
    // Characters are dealt to the rows in turn: A, C and E go to the first row, B and D to the
    // second. The filler pads a shorter row to the common width, and each row ends with a line
    // break.
    EXPECT_EQ(Tools::GetCrowText("ABCDE", 2), "ACE\r\nBD" + filler + "\r\n");
    // There are no more rows than characters, so five requested rows shrink to three.
    EXPECT_EQ(Tools::GetCrowText("ABC", 5), "A\r\nB\r\nC\r\n");
    EXPECT_EQ(Tools::GetCrowText("ABCD", 2), "AC\r\nBD\r\n");
    // Each of these characters takes three bytes in UTF-8, so the dealing has to count characters
    // and not bytes.
    EXPECT_EQ(Tools::GetCrowText("春眠不觉晓", 3), "春觉\r\n眠晓\r\n不" + filler + "\r\n");
    EXPECT_EQ(Tools::GetCrowText("", 3), "");
    testing_support::LogCapture log;
    // A row count of 0 leaves nothing to deal to, so the text is returned untouched with an error.
    EXPECT_EQ(Tools::GetCrowText("AB", 0), "AB");
    EXPECT_TRUE(log.HasError("Tools.GetCrowText"));
}

TEST(ToolsTextTest, SpriteNumText)
{
    // Digits map to the sprite of their own value and the signs to higher ones: + is 10, - is 11,
    // i is 12, m is 13 and s is 14. Spaces produce nothing.
    EXPECT_EQ(Tools::SpriteNumText("1+2"), "<sprite=1><sprite=10><sprite=2>");
    EXPECT_EQ(Tools::SpriteNumText("-5 m s i"), "<sprite=11><sprite=5><sprite=13><sprite=14><sprite=12>");
    FakeText text;
    Tools::SpriteNumText(text, "9s");
    EXPECT_EQ(text.content, "<sprite=9><sprite=14>");
    // A number goes through the same mapping as its text, so -30 starts with the minus sprite. The
    // earlier content is replaced.
    Tools::SpriteNumText(text, -30);
    EXPECT_EQ(text.content, "<sprite=11><sprite=3><sprite=0>");
}

TEST(ToolsTextTest, FormatPath)
{
    // The surrounding double quotes are removed. A number is accepted too and becomes its plain
    // digits.
    EXPECT_EQ(Tools::FormatPath("\"Jsons/Hero\""), "Jsons/Hero");
    EXPECT_EQ(Tools::FormatPath(1010000), "1010000");
    testing_support::LogCapture log;
    EXPECT_EQ(Tools::FormatPath(""), "");
    EXPECT_TRUE(log.HasError("path format 异常！"));
}

// Besides removing backslashes, the helper has to drop the quotes around the inner object but keep
// those that belong to its values. The second case is the harder one: in "hero"}" the quote before
// the brace stays and the one after it goes.
TEST(GameHelperTextTest, EscapeStrUnwrapsAQuotedObject)
{
    // {"code":200,"data":"{\"a\":1}"} as the backend sends it: the inner object ends in a number.
    EXPECT_EQ(GameHelper::EscapeStr(R"({"code":200,"data":"{\"a\":1}"})"), R"({"code":200,"data":{"a":1}})");
    // The inner object ends in a text value.
    EXPECT_EQ(GameHelper::EscapeStr(R"({"data":"{\"name\":\"hero\"}","ok":true})"),
              R"({"data":{"name":"hero"},"ok":true})");
    // Written-out escapes go; the hex digits after \u stay.
    EXPECT_EQ(GameHelper::EscapeStr(R"(a\r\nb\rc\nd\te\u4e2d)"), "abcde4e2d");
}

TEST(GameHelperTextTest, AutoNewLine)
{
    FakeText text;
    // In the raw string, \n is a backslash and a letter, and the helper turns each such pair into
    // a real line break.
    GameHelper::MyTextSetAutoNewLineContent(text, R"(first\nsecond\nthird)");
    EXPECT_EQ(text.content, "first\nsecond\nthird");
}

TEST(VersionCompareTest, CompareVersion)
{
    struct Case
    {
        const char* oldV;
        const char* newV;
        bool older;
    };
    // Parts compare as numbers, so 1.9 is older than 1.10. An extra part alone does not make a
    // version newer, and parts that are not numbers decide nothing: 1.x.3 against 1.y.4 is settled
    // by 3 and 4.
    const Case cases[] = {
        {"2.0.30", "2.0.31", true}, {"2.0.30", "2.0.30", false}, {"2.1.0", "2.0.99", false},
        {"1.9", "1.10", true},      {"2.0", "2.0.1", false},     {"", "", false},
        {"1.x.3", "1.y.4", true},   {"a", "b", false},           {"10.0.0", "9.0.0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameHelper::CompareVersion(c.oldV, c.newV), c.older) << c.oldV << " " << c.newV;
}

TEST(VersionCompareTest, CompareVersions)
{
    using GameMath::VersionComparisonResult;
    struct Case
    {
        const char* current;
        const char* other;
        VersionComparisonResult result;
    };
    // The result describes the first version. Unlike CompareVersion, a different number of parts
    // makes the pair NON_COMPARABLE, so 2.0 and 2.0.0 are not equal here.
    const Case cases[] = {
        {"2.0.30", "2.0.30", VersionComparisonResult::EQUAL},
        {"2.0.31", "2.0.30", VersionComparisonResult::NEW},
        {"2.0.30", "2.1.0", VersionComparisonResult::OLD},
        {"1.10", "1.9", VersionComparisonResult::NEW},
        {"2.0", "2.0.0", VersionComparisonResult::NON_COMPARABLE},
        {"3.x", "2.y", VersionComparisonResult::NEW}, // decided before the bad part
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameMath::CompareVersions(c.current, c.other), c.result) << c.current << " " << c.other;
    testing_support::LogCapture log;
    // The first parts are equal, so the comparison reaches x, which is not a number, and gives up
    // with an error.
    EXPECT_EQ(GameMath::CompareVersions("2.x", "2.1"), VersionComparisonResult::NON_COMPARABLE);
    EXPECT_TRUE(log.HasError("GameMath.CompareVersions"));
}

TEST(ClearUrlTest, SpacesBecomePercentTwenty)
{
    // A space becomes %20 and a literal plus %2B, so the two stay distinguishable after decoding.
    EXPECT_EQ(GameMath::ClearUrl("a b+c"), "a%20b%2Bc");
    // Separators such as =, & and / are encoded too, so this suits a single value and not a
    // complete address.
    EXPECT_EQ(GameMath::ClearUrl("key=v&x=1/2"), "key%3Dv%26x%3D1%2F2");
    EXPECT_EQ(GameMath::ClearUrl("Az09-_.*"), "Az09-_.*");
    // Encoding works on the UTF-8 bytes, so one character gives three groups in upper-case hex.
    EXPECT_EQ(GameMath::ClearUrl("中"), "%E4%B8%AD");
}

} // namespace

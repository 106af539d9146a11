/*
 * Pins the exact text that numbers take on screen, from digit rounding up to suffixed and
 * scientific forms. The low-level NumberText functions first cut a value to a number of
 * significant digits and then round or trim it; the GameMath functions scale large values by
 * thousands and add an entry of the suffix ladder. Most checks are tables of value and expected
 * text, so a changed rounding rule shows up as a named case. The notation style is a global and
 * the string builder is shared, so tests that touch the style put it back before they end.
 */
#include "core/helpers/GameMathFormat.h"
#include "core/helpers/NumberText.h"
#include "core/helpers/StringExtension.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{

struct FixedCase
{
    double value;
    int decimals;
    const char* text;
};

// The fixed-point formats: 15 significant digits first, then half away from zero.
TEST(NumberTextTest, FixedPointFormatsRoundAsTheGameShowsThem)
{
    // Rounding works on the shortened decimal digits, not on the stored binary value. For example
    // 2.675 is stored slightly below itself and would give 2.67 directly, but at 15 digits it is
    // 2.675 again and gives 2.68.
    const FixedCase cases[] = {
        {0.125, 2, "0.13"}, // an exact half goes away from zero
        {0.375, 2, "0.38"},
        {1.005, 2, "1.01"}, // stored as 1.00499999999999989..., 15 digits make it 1.005
        {2.675, 2, "2.68"},
        {12.345, 2, "12.35"},
        {0.5, 0, "1"},
        {1.5, 0, "2"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {-0.125, 2, "-0.13"},
        {-0.001, 2, "0.00"}, // no sign before a zero
        {0.0, 2, "0.00"},
        {-0.0, 0, "0"},
        {9.995, 2, "10.00"}, // the carry adds a digit
        {99.95, 1, "100.0"},
        {0.006, 2, "0.01"},
        {0.004, 2, "0.00"},
        {0.05, 1, "0.1"},
        {123456789.125, 2, "123456789.13"},
        {1e20, 0, "100000000000000000000"},
        {0.1 + 0.2, 2, "0.30"},
        {1234.5, 0, "1235"},
        {0.45, 1, "0.5"},
    };
    for (const FixedCase& c : cases)
    {
        // AppendFixed adds to the string it is given, so a fresh one is needed for each case.
        std::string text;
        NumberText::AppendFixed(text, c.value, c.decimals, 15);
        EXPECT_EQ(text, c.text) << c.value << " F" << c.decimals;
    }
}

// The digit count has to suit the source type: with 15 digits the same float would keep its error
// as 2.67499995231628 and round down to 2.67.
TEST(NumberTextTest, FloatFixedPointUsesSevenDigits)
{
    std::string text;
    // 2.675f is 2.67499995..., which at 7 digits is 2.675 and rounds up.
    NumberText::AppendFixed(text, 2.675f, 2, 7);
    EXPECT_EQ(text, "2.68");
}

struct GeneralCase
{
    double value;
    int digits;
    const char* text;
};

TEST(NumberTextTest, GeneralFormDropsTrailingZeros)
{
    const GeneralCase cases[] = {
        {100, 15, "100"},
        {0.99, 15, "0.99"},
        {0.1 + 0.2, 15, "0.3"},
        {-12.5, 15, "-12.5"},
        {1e15, 15, "1E+15"},
        {123456789012345, 15, "123456789012345"},
        {0.0001, 15, "0.0001"},
        {0.00001, 15, "1E-05"},
        {1.5e-7, 15, "1.5E-07"},
        {0.0, 15, "0"},
        {static_cast<double>(4.99f), 7, "4.99"},
        {static_cast<double>(0.1f), 7, "0.1"},
        {16777216.0, 7, "1.677722E+07"},
    };
    for (const GeneralCase& c : cases)
    {
        std::string text;
        NumberText::AppendGeneral(text, c.value, c.digits);
        EXPECT_EQ(text, c.text) << c.value;
    }
}

// Converting an out-of-range double to an integer is undefined in C++, so the limits and NaN need
// explicit results. Truncation moves toward zero, so -7.9 gives -7, while the floor of -2.1 is -3.
TEST(NumberTextTest, TruncationSaturatesInsteadOfOverflowing)
{
    EXPECT_EQ(NumberText::TruncToInt32(7.9), 7);
    EXPECT_EQ(NumberText::TruncToInt32(-7.9), -7);
    EXPECT_EQ(NumberText::TruncToInt32(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(NumberText::TruncToInt32(-1e12), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(NumberText::TruncToInt32(std::nan("")), 0);
    EXPECT_EQ(NumberText::FloorToInt32(-2.1), -3);
}

// Index i stands for 1000 to the power i. Indexes 1 to 26 are single letters, 27 to 52 doubled, 53
// to 78 tripled, and 79 to 104 a letter followed by 4. After that the text is the exponent itself:
// 105 * 3 = 315 gives e315.
TEST(SuffixLadderTest, EntriesFollowTheLadder)
{
    using GameMath::numberSuffixes;
    ASSERT_EQ(numberSuffixes.size(), 110u);
    const std::pair<std::size_t, const char*> cases[] = {
        {0, ""},       {1, "A"},      {2, "B"},      {26, "Z"},     {27, "AA"},    {28, "BB"},
        {52, "ZZ"},    {53, "AAA"},   {78, "ZZZ"},   {79, "A4"},    {102, "X4"},   {104, "Z4"},
        {105, "e315"}, {106, "e318"}, {107, "e321"}, {108, "e324"}, {109, "e327"},
    };
    for (const auto& [index, text] : cases)
        EXPECT_EQ(numberSuffixes[index], text) << index;
}

struct DoubleCase
{
    double value;
    // Asks for decimals on values too small for a suffix; whether it has an effect depends on the
    // overload under test.
    bool detail;
    const char* text;
};

TEST(GetDoubleStringTest, TextFormOnTheSharedBuilder)
{
    // Scaled values show three digits: 1234 becomes 1.23A, 12345 becomes 12.3A and 123456 becomes
    // 123A. With three digits before the point the fraction is cut, so 999999 stays 999A instead
    // of turning into 1000A. Small negatives do not mirror positives: 12.7 shows 12, but -4.999999
    // shows -5 and -4.5 shows -4. Both infinities share one text without a sign.
    const DoubleCase cases[] = {
        {0, false, "0"},
        {12.7, false, "12"},
        {12.75, true, "12"}, // detail passes only above 1000
        {999.99, false, "999"},
        {1000, false, "1.00A"},
        {1000, true, "1.00A"},
        {1234, false, "1.23A"},
        {1235, false, "1.24A"}, // half away from zero at the second decimal
        {12345, false, "12.3A"},
        {123456, false, "123A"},
        {999999, false, "999A"},
        {1000000, false, "1.00B"},
        {2.5e9, false, "2.50C"},
        {1e27, false, "1.00I"},
        {1e81, false, "999Z"}, // ten-by-ten division stops one step short
        {1e82, false, "10.0AA"},
        {1e84, false, "1.00BB"},
        {std::numeric_limits<double>::max(), false, "179X4"},
        {-0.5, false, "0"},
        {-1, false, "-1"},
        {-1500, false, "-1.50A"},
        {-4.999999, false, "-5"},
        {-4.5, false, "-4"},
        {std::numeric_limits<double>::infinity(), false, "INF"},
        {-std::numeric_limits<double>::infinity(), false, "INF"},
        {std::nan(""), false, "NaN"},
    };
    for (const DoubleCase& c : cases)
        EXPECT_EQ(GameMath::GetDoubleString(c.value, c.detail), c.text) << c.value;
}

TEST(GetDoubleStringTest, BuilderFormAppendsWithDetail)
{
    // Below 1000, detail rounds to three digits and drops trailing zeros, so 9.999 becomes 10.00
    // and then 10. With a suffix the zeros stay, as in 1.50A.
    const DoubleCase cases[] = {
        {12.75, true, "12.8"},   {2.50, true, "2.5"},  {3.0, true, "3"},      {150.4, true, "150"},
        {2.57, true, "2.57"},    {12.0, true, "12"},   {9.999, true, "10"},   {0.004, true, "0"},
        {-12.75, true, "-12.8"}, {12.75, false, "12"}, {1500, true, "1.50A"},
    };
    for (const DoubleCase& c : cases)
    {
        // The prefix shows that the text is appended and that existing content is kept.
        std::string builder = "x=";
        std::string& result = GameMath::GetDoubleString(c.value, builder, c.detail);
        EXPECT_EQ(&result, &builder);
        EXPECT_EQ(builder, std::string("x=") + c.text) << c.value;
    }
}

TEST(GetDoubleStringTest, ScientificStyle)
{
    // The style is global, so it must be set back at the end or later tests would format
    // differently. EXPECT checks go on after a failure and still reach that line; an ASSERT would
    // return before it.
    GameMath::NOTATION_STYLE = GameMath::NotationStyle::SCIENTIFIC;
    // The leading part has two decimals: 123456 is 1.23456 * 10^5, shown as 1.23E5. Values below
    // 1000 stay plain.
    EXPECT_EQ(GameMath::GetDoubleString(123456), "1.23E5");
    EXPECT_EQ(GameMath::GetDoubleString(1000), "1.00E3");
    EXPECT_EQ(GameMath::GetDoubleString(999), "999");
    EXPECT_EQ(GameMath::GetDoubleString(1e300), "1.00E300");
    GameMath::NOTATION_STYLE = GameMath::NotationStyle::CLASSIC;
}

TEST(GetDoubleStringTest, UnknownStyleIsLoggedAndWritesNothing)
{
    testing_support::LogCapture log;
    // A value outside the handled styles produces an error and empty text, with no fallback to the
    // classic form.
    GameMath::NOTATION_STYLE = static_cast<GameMath::NotationStyle>(7);
    EXPECT_EQ(GameMath::GetDoubleString(5000), "");
    GameMath::NOTATION_STYLE = GameMath::NotationStyle::CLASSIC;
    EXPECT_TRUE(log.HasError("GameMath.GetDoubleString"));
}

TEST(GetDetailedNumberStringTest, DoubleAndFloatForms)
{
    EXPECT_EQ(GameMath::GetDetailedNumberString(12.75), "12.8");
    EXPECT_EQ(GameMath::GetDetailedNumberString(2.5), "2.5");
    EXPECT_EQ(GameMath::GetDetailedNumberString(3.0), "3");
    EXPECT_EQ(GameMath::GetDetailedNumberString(2.567), "2.57");
    EXPECT_EQ(GameMath::GetDetailedNumberString(150.5), "151");
    EXPECT_EQ(GameMath::GetDetailedNumberString(-2.5), "-2.5");
    // Doubles from 1000 up go through the suffix ladder, which the float form does not use.
    EXPECT_EQ(GameMath::GetDetailedNumberString(12345.0), "12.3A");
    EXPECT_EQ(GameMath::GetDetailedNumberString(std::nan("")), "NaN");
    EXPECT_EQ(GameMath::GetDetailedNumberString(std::numeric_limits<double>::infinity()), "INF");

    EXPECT_EQ(GameMath::GetDetailedNumberString(12.75f), "12.8");
    EXPECT_EQ(GameMath::GetDetailedNumberString(2.5f), "2.5");
    EXPECT_EQ(GameMath::GetDetailedNumberString(12345.0f), "12345"); // no suffix for floats
    EXPECT_EQ(GameMath::GetDetailedNumberString(-0.25f), "-0.25");
}

TEST(GetFlooredDoubleStringTest, NeverRoundsUp)
{
    // 12399 is 12.399 thousands: cutting gives 12.3, while the ordinary form rounds to 12.4.
    EXPECT_EQ(GameMath::GetFlooredDoubleString(12399), "12.3A");
    EXPECT_EQ(GameMath::GetDoubleString(12399), "12.4A");
    EXPECT_EQ(GameMath::GetFlooredDoubleString(999), "999");
    EXPECT_EQ(GameMath::GetFlooredDoubleString(999.75), "999");
    EXPECT_EQ(GameMath::GetFlooredDoubleString(1999999), "1.99B");

    std::string builder;
    // In the builder form, values below 1000 are still rounded with detail, so 12.75 gives 12.8;
    // the cut shows once a suffix is used.
    EXPECT_EQ(GameMath::GetFlooredDoubleString(12.75, builder), "12.8");
    builder.clear();
    EXPECT_EQ(GameMath::GetFlooredDoubleString(12399, builder), "12.3A");
}

TEST(StringExtensionTest, SharedBuilderIsEmptiedOnEveryAsk)
{
    // Asking for the builder again empties it, so text must be copied out before other code asks
    // for it.
    std::string& builder = StringExtension::StringBuilder();
    builder += "left over";
    EXPECT_TRUE(StringExtension::StringBuilder().empty());
    EXPECT_EQ(StringExtension::Concat("a", "b"), "ab");
    EXPECT_EQ(StringExtension::Concat("a", "b", "c"), "abc");
    EXPECT_EQ(StringExtension::Concat("a", "b", "c", "d"), "abcd");
    EXPECT_EQ(StringExtension::Concat("a", "b", "c", "d", "e"), "abcde");
    // Mixed arguments are turned into text by type: a float uses its own shorter digit count, so
    // 0.1f reads 0.1, and a bool is written as True.
    EXPECT_EQ(StringExtension::ConcatAll("id", 7, ":", 2.5, " ", 0.1f, true), "id7:2.5 0.1True");
}

} // namespace

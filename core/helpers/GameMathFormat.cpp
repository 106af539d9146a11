/*
 * Writes numbers as short display texts. Infinity, NaN and the sign are dealt with first; small
 * values are then written plainly, and large ones are scaled down and given a suffix or an
 * exponent, depending on the notation style. Some functions append to a builder passed in, others
 * return a new string. The suffixes come from a table built at compile time and indexed by the
 * power of one thousand.
 */
#include "core/helpers/GameMathFormat.h"

#include "core/helpers/NumberText.h"
#include "core/helpers/StringExtension.h"
#include "engine/core/Log.h"

#include <cmath>

namespace
{

struct SuffixTable
{
    char text[110][5] = {};
    unsigned char length[110] = {};
};

// Entry i belongs to 1000 to the power i, and entry 0 stays empty. Each block of 26 subtracts its
// own base so that it starts at A again: 1 gives A, 27 gives AA, 53 gives AAA and 79 gives A4.
constexpr SuffixTable MakeSuffixTable()
{
    SuffixTable table;
    for (int i = 1; i <= 104; ++i)
    {
        int n = 0;
        if (i <= 26)
        {
            table.text[i][n++] = static_cast<char>('A' + i - 1);
        }
        else if (i <= 52)
        {
            table.text[i][n++] = static_cast<char>('A' + i - 27);
            table.text[i][n++] = static_cast<char>('A' + i - 27);
        }
        else if (i <= 78)
        {
            for (int k = 0; k < 3; ++k)
                table.text[i][n++] = static_cast<char>('A' + i - 53);
        }
        else
        {
            table.text[i][n++] = static_cast<char>('A' + i - 79);
            table.text[i][n++] = '4';
        }
        table.length[i] = static_cast<unsigned char>(n);
    }
    // After the letters the suffix spells the power of ten itself: entry 105 gives e315.
    for (int i = 105; i < 110; ++i)
    {
        const int power = 3 * i; // 315 .. 327
        table.text[i][0] = 'e';
        table.text[i][1] = static_cast<char>('0' + power / 100);
        table.text[i][2] = static_cast<char>('0' + power / 10 % 10);
        table.text[i][3] = static_cast<char>('0' + power % 10);
        table.length[i] = 4;
    }
    return table;
}

constexpr SuffixTable kSuffixTable = MakeSuffixTable();

// The views point into kSuffixTable and own nothing, so that table must have static storage. The
// stored length leaves out the zero padding of each cell.
constexpr std::array<std::string_view, 110> MakeSuffixViews()
{
    std::array<std::string_view, 110> views{};
    for (std::size_t i = 0; i < views.size(); ++i)
        views[i] = std::string_view(kSuffixTable.text[i], kSuffixTable.length[i]);
    return views;
}

// Up to two decimals without trailing zeros, for 0 <= x < 1000 (any x >= 100 for floats).
// Doubles take 15 significant digits before rounding, floats 7.
void AppendDetailed(std::string& out, double x, int significantDigits)
{
    if (x >= 100)
    {
        NumberText::AppendFixed(out, x, 0, significantDigits);
        return;
    }
    const std::size_t start = out.size();
    if (x >= 10)
    {
        NumberText::AppendFixed(out, x, 1, significantDigits);
        // The test comes after rounding: 12.04 is first written as 12.0 and then again as 12.
        // Going back to start keeps whatever the caller already had in out.
        if (out.back() == '0')
        {
            out.resize(start);
            NumberText::AppendFixed(out, x, 0, significantDigits);
        }
        return;
    }
    NumberText::AppendFixed(out, x, 2, significantDigits);
    // Covers only what was just appended, so 3.00 becomes 3 and 3.50 becomes 3.5. The view must
    // not be read after out is written again, as its characters may move.
    const std::string_view text(out.data() + start, out.size() - start);
    if (text.ends_with("00"))
    {
        out.resize(start);
        NumberText::AppendFixed(out, x, 0, significantDigits);
    }
    else if (text.ends_with('0'))
    {
        out.resize(start);
        NumberText::AppendFixed(out, x, 1, significantDigits);
    }
}

// The floor of log10 in single precision, as the game takes it; past the float range the
// double form stands in, so the exponent stays finite.
int FloorLog10(double x)
{
    const float single = static_cast<float>(x);
    const double log = std::isinf(single) ? std::log10(x) : static_cast<double>(std::log10(single));
    return static_cast<int>(std::floor(log));
}

} // namespace

namespace GameMath
{

// Being initialised at compile time, the table is ready even for static initialisers in other
// source files.
constinit const std::array<std::string_view, 110> numberSuffixes = MakeSuffixViews();

std::string& GetDoubleString(double x, std::string& stringBuilder, bool detail)
{
    if (std::isinf(x))
    {
        stringBuilder += INF;
        return stringBuilder;
    }
    if (std::isnan(x))
    {
        stringBuilder += NaN;
        return stringBuilder;
    }
    // Values between -1 and 0 are written as Zero_0, with no sign. For the others the sign goes
    // out first and the rest of the function works on the magnitude.
    if (x < 0)
    {
        if (x > -1)
        {
            stringBuilder += Zero_0;
            return stringBuilder;
        }
        stringBuilder += Reduce;
        // A hair above a negative whole number is written as that number (-4.999999 is -5).
        if (x > -1000 && std::trunc(x - 0.00001) < std::trunc(x)) x -= 0.00001;
        x = -x;
    }
    if (x < SCIENTIFIC_NOTATION_THRESHOLD)
    {
        // Without detail the fraction is cut, not rounded: 7.9 gives 7.
        if (detail)
            AppendDetailed(stringBuilder, x, 15);
        else
            NumberText::AppendInt(stringBuilder, NumberText::TruncToInt32(x));
        return stringBuilder;
    }
    switch (NOTATION_STYLE)
    {
    case NotationStyle::CLASSIC:
        ClassicNotation(x, stringBuilder);
        break;
    case NotationStyle::SCIENTIFIC:
    {
        // For 1234567 the exponent n is 6, and six divisions by ten leave 1.234567, written as
        // 1.23 before E and the 6.
        const int n = FloorLog10(x);
        double mantissa = x;
        for (int i = 0; i < n; ++i)
            mantissa /= 10;
        NumberText::AppendFixed(stringBuilder, mantissa, 2, 15);
        stringBuilder += E;
        NumberText::AppendInt(stringBuilder, n);
        break;
    }
    default:
    {
        std::string message = "GameMath.GetDoubleString: unknown notation style ";
        NumberText::AppendInt(message, static_cast<int>(NOTATION_STYLE));
        engine::Log::Error(message);
        break;
    }
    }
    return stringBuilder;
}

std::string GetDoubleString(double x, bool detail)
{
    std::string& builder = StringExtension::StringBuilder();
    // Detail applies only above 1000; at 1000 or less, and for negative numbers, it is turned off
    // whatever the caller asked for.
    GetDoubleString(x, builder, detail && x > 1000);
    return builder;
}

void ClassicNotation(double x, std::string& stringBuilder)
{
    std::size_t i = 0;
    // 1234567 is divided twice, leaving 1.234567 and i = 2, which gives 1.23B. The bound on i
    // keeps the index inside the table.
    while (x >= 1000 && i + 1 < numberSuffixes.size())
    {
        x /= 1000;
        ++i;
    }
    // Shows three digits whatever the size: 123.9 gives 123 because the cast cuts the fraction,
    // 12.34 gives 12.3 and 1.234 gives 1.23.
    if (x >= 100)
        NumberText::AppendInt(stringBuilder, static_cast<std::int64_t>(x));
    else if (x >= 10)
        NumberText::AppendFixed(stringBuilder, x, 1, 15);
    else
        NumberText::AppendFixed(stringBuilder, x, 2, 15);
    stringBuilder += numberSuffixes[i];
}

std::string GetDetailedNumberString(double x)
{
    if (std::isinf(x)) return std::string(INF);
    if (std::isnan(x)) return std::string(NaN);
    // Recurses once with the positive value, so unlike in GetDoubleString a number such as -0.5
    // keeps its sign and fraction.
    if (x < 0) return std::string(Reduce) + GetDetailedNumberString(-x);
    if (x >= 1000) return GetDoubleString(x, true);
    std::string text;
    AppendDetailed(text, x, 15);
    return text;
}

std::string GetDetailedNumberString(float x)
{
    if (std::isinf(x)) return std::string(INF);
    if (std::isnan(x)) return std::string(NaN);
    if (x < 0) return std::string(Reduce) + GetDetailedNumberString(-x);
    // A float is written out in full even from 1000 up; unlike the double form, it takes no
    // suffix.
    std::string text;
    AppendDetailed(text, x, 7);
    return text;
}

namespace
{

double FloorToThreeDigits(double x)
{
    // The negated comparison also lets NaN through unchanged. Infinity has to be caught here
    // because its logarithm cannot be turned into an int.
    if (!(x >= 1000) || std::isinf(x)) return x;
    // p is the unit of the third leading digit. For 1239000 the logarithm floors to 6, p is 10000
    // and the result is 1230000, so two decimals later show 1.23 and not 1.24.
    const double p = std::pow(10.0, FloorLog10(x) - 2);
    return p * std::floor(x / p);
}

} // namespace

std::string GetFlooredDoubleString(double x)
{
    return GetDoubleString(FloorToThreeDigits(x), true);
}

std::string& GetFlooredDoubleString(double x, std::string& stringBuilder)
{
    return GetDoubleString(FloorToThreeDigits(x), stringBuilder, true);
}

} // namespace GameMath

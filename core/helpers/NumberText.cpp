/*
 * Writes numbers as decimal text at the end of a caller's string and converts doubles to int32
 * with saturation. Both floating-point writers deal with NaN and infinity first, then take digits
 * and a decimal exponent from ToDigits and place the point themselves. The fixed form rounds those
 * digits a second time, while the general form only drops trailing zeros.
 */
#include "core/helpers/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace
{

// Decimal digits of a positive finite value: value = 0.d0 d1 d2 ... x 10^(exponent + 1).
struct Digits
{
    char digit[24];
    int count = 0;
    // Power of ten of the first digit: 3 for 1234.5, -2 for 0.05.
    int exponent = 0;
};

Digits ToDigits(double positive, int significantDigits)
{
    Digits d;
    if (significantDigits < 1) significantDigits = 1;
    // 17 significant digits are enough to tell any two doubles apart, and the cap keeps the digits
    // within digit[].
    if (significantDigits > 17) significantDigits = 17;
    char buffer[48];
    // The precision of to_chars counts digits after the point, hence one less than the significant
    // digits.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), positive,
                                      std::chars_format::scientific, significantDigits - 1);
    const char* p = buffer;
    for (; p != result.ptr && *p != 'e'; ++p)
    {
        if (*p >= '0' && *p <= '9') d.digit[d.count++] = *p;
    }
    if (p != result.ptr)
    {
        ++p;
        // from_chars accepts a leading "-" but not a "+", so the plus is stepped over.
        std::from_chars(*p == '+' ? p + 1 : p, result.ptr, d.exponent);
    }
    return d;
}

bool AppendNonFinite(std::string& out, double value)
{
    if (std::isnan(value))
    {
        out += "NaN";
        return true;
    }
    if (std::isinf(value))
    {
        out += value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return false;
}

} // namespace

void NumberText::AppendFixed(std::string& out, double value, int decimals, int significantDigits)
{
    if (AppendNonFinite(out, value)) return;
    if (decimals < 0) decimals = 0;
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);

    // Kept digits, most significant first; the integral part is the first `pointPos` of them.
    char kept[400];
    int keptCount = 0;
    int pointPos = 1;
    if (magnitude != 0.0)
    {
        const Digits d = ToDigits(magnitude, significantDigits);
        // Number of digits before the point: 3 for 123.4, 0 for 0.5, -1 for 0.05.
        pointPos = d.exponent + 1;
        const int keep = pointPos + decimals;
        for (int i = 0; i < keep && i < static_cast<int>(sizeof(kept)); ++i)
            kept[keptCount++] = i < d.count ? d.digit[i] : '0';
        // keep is the index of the first dropped digit, which alone decides. 2.345 with two
        // decimals keeps 2, 3, 4 and the 5 rounds it to 2.35, even though the stored binary value
        // may lie slightly off 2.345. A negative keep means the value is too small to reach the
        // last decimal.
        const bool roundUp = keep >= 0 && keep < d.count && d.digit[keep] >= '5';
        if (roundUp)
        {
            int i = keptCount - 1;
            while (i >= 0 && kept[i] == '9')
                kept[i--] = '0';
            if (i >= 0)
            {
                ++kept[i];
            }
            else
            {
                // Carry out of the first kept digit (or nothing kept yet): one more leading digit.
                for (int j = keptCount; j > 0; --j)
                    kept[j] = kept[j - 1];
                // 9.99 with one decimal has its kept 9, 9 turned to 0, 0 and becomes 1, 0, 0 with
                // two digits before the point: "10.0". 0.005 with two decimals keeps nothing, gets
                // this single 1 and prints "0.01".
                kept[0] = '1';
                ++keptCount;
                ++pointPos;
            }
        }
    }

    // The sign waits for the rounded digits: -0.004 with two decimals prints "0.00".
    bool anyNonZero = false;
    for (int i = 0; i < keptCount; ++i)
        anyNonZero = anyNonZero || kept[i] != '0';
    if (negative && anyNonZero) out += '-';

    // Positions outside the kept digits read as "0"; this supplies the zeros after the point in
    // 0.05 and the whole text of a zero value.
    const auto digitAt = [&](int index) { return index >= 0 && index < keptCount ? kept[index] : '0'; };
    if (pointPos <= 0)
    {
        out += '0';
    }
    else
    {
        for (int i = 0; i < pointPos; ++i)
            out += digitAt(i);
    }
    if (decimals > 0)
    {
        out += '.';
        for (int j = 0; j < decimals; ++j)
            out += digitAt(pointPos + j);
    }
}

void NumberText::AppendGeneral(std::string& out, double value, int significantDigits)
{
    if (AppendNonFinite(out, value)) return;
    if (value == 0.0)
    {
        out += '0';
        return;
    }
    if (value < 0) out += '-';
    Digits d = ToDigits(std::fabs(value), significantDigits);
    while (d.count > 1 && d.digit[d.count - 1] == '0')
        --d.count;

    // The exponent is taken after rounding, so at 7 digits 9999999.6 is already 1 x 10^7 and
    // prints as "1E+07", while 1234567 stays plain.
    if (d.exponent > -5 && d.exponent < significantDigits)
    {
        if (d.exponent >= 0)
        {
            for (int i = 0; i <= d.exponent; ++i)
                out += i < d.count ? d.digit[i] : '0';
            if (d.count > d.exponent + 1)
            {
                out += '.';
                out.append(d.digit + d.exponent + 1, static_cast<std::size_t>(d.count - d.exponent - 1));
            }
        }
        else
        {
            out += "0.";
            // 0.05 has exponent -2 and so gets one zero between the point and its first digit.
            out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
            out.append(d.digit, static_cast<std::size_t>(d.count));
        }
        return;
    }
    out += d.digit[0];
    if (d.count > 1)
    {
        out += '.';
        out.append(d.digit + 1, static_cast<std::size_t>(d.count - 1));
    }
    out += 'E';
    out += d.exponent < 0 ? '-' : '+';
    AppendPadded(out, d.exponent < 0 ? -d.exponent : d.exponent, 2);
}

void NumberText::AppendInt(std::string& out, std::int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

void NumberText::AppendPadded(std::string& out, std::int64_t value, int width)
{
    char buffer[24];
    // Negating as unsigned also works for the smallest int64, whose magnitude does not fit the
    // signed type.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), magnitude);
    if (value < 0) out += '-';
    const int length = static_cast<int>(result.ptr - buffer);
    // The sign is not counted in the width: -5 at width 2 gives "-05".
    if (length < width) out.append(static_cast<std::size_t>(width - length), '0');
    out.append(buffer, result.ptr);
}

std::int32_t NumberText::TruncToInt32(double value)
{
    if (std::isnan(value)) return 0;
    // The limits are tested before the cast because converting a double outside the int32 range is
    // undefined; infinities end here too.
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::int32_t NumberText::FloorToInt32(double value)
{
    // Flooring first makes negative fractions go down: -2.1 becomes -3, where truncation alone
    // would give -2.
    return TruncToInt32(std::floor(value));
}

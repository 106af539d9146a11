#pragma once

#include <cstdint>
#include <string>

// The digit writers under every number text the game shows. They append to a caller's builder
// and make no temporary texts, so the formatters above them can run for every damage number.
class NumberText
{
public:
    // Fixed-point with `decimals` places: the value is first taken to `significantDigits`
    // significant digits, then rounded half away from zero ("F0", "F1", "F2" use 15 for doubles
    // and 7 for floats). Point as separator, no thousands separators, no "-" before a zero.
    static void AppendFixed(std::string& out, double value, int decimals, int significantDigits);

    // The general form with at most `significantDigits` significant digits and no trailing
    // zeros: plain digits for exponents -4 .. digits-1, else "1.5E+20" style.
    static void AppendGeneral(std::string& out, double value, int significantDigits);

    static void AppendInt(std::string& out, std::int64_t value);

    // At least `width` digits, "0"-padded; negatives keep their "-" in front.
    static void AppendPadded(std::string& out, std::int64_t value, int width);

    // Truncation toward zero that saturates at the int32 range (NaN gives 0), so an absurd
    // value never becomes undefined behaviour.
    static std::int32_t TruncToInt32(double value);
    // Floor with the same saturation.
    static std::int32_t FloorToInt32(double value);
};

/*
 * Wraps the standard math functions and adds the clamps, interpolations and compound factors that
 * game formulas use. Conversions to int32 end in NumberText, which saturates values out of range
 * and turns NaN into 0. Overloads of one name can behave differently for float and double, in
 * clamp order or in whether a ratio is bounded, so changing an argument's type can change a
 * result.
 */
#include "core/helpers/GameMathNumbers.h"

#include "core/helpers/NumberText.h"

#include <cmath>

namespace GameMath
{

float PowFloat(float x, float p)
{
    return std::pow(x, p);
}
double PowDouble(double x, double p)
{
    return std::pow(x, p);
}

double PowInt(double x, std::int32_t p)
{
    double result = 1.0;
    // Each set bit of p multiplies in the current power while x is squared every round: p = 5
    // (binary 101) takes x, skips x^2 and takes x^4. A negative p gives 1, not a reciprocal.
    while (p > 0)
    {
        if (p & 1) result *= x;
        x *= x;
        p >>= 1;
    }
    return result;
}

std::int32_t GetMaxInt(std::int32_t a, std::int32_t b)
{
    return a > b ? a : b;
}
std::int32_t GetMinInt(std::int32_t a, std::int32_t b)
{
    return a < b ? a : b;
}
float GetMaxFloat(float a, float b)
{
    // Comparisons with NaN are false, so b is returned when either argument is NaN.
    return a > b ? a : b;
}
float GetMinFloat(float a, float b)
{
    return a < b ? a : b;
}
double GetMaxDouble(double a, double b)
{
    return a > b ? a : b;
}
double GetMinDouble(double a, double b)
{
    return a < b ? a : b;
}

float Sin(float rad)
{
    return std::sin(rad);
}
float Cos(float rad)
{
    return std::cos(rad);
}
double FloorDouble(double x)
{
    return std::floor(x);
}
double Round(double x)
{
    return std::nearbyint(x);
}
std::int32_t RoundDoubleToInt(double x)
{
    // Unlike RoundToInt this goes down: 2.9 gives 2 here and 3 there.
    return NumberText::FloorToInt32(x);
}
std::int32_t RoundToInt(float f)
{
    return NumberText::TruncToInt32(std::nearbyint(static_cast<double>(f)));
}
std::int32_t RoundToInt(double f)
{
    return NumberText::TruncToInt32(std::nearbyint(f));
}
std::int32_t CeilToInt(float f)
{
    return NumberText::TruncToInt32(std::ceil(static_cast<double>(f)));
}
std::int32_t FloorToInt(float v)
{
    return NumberText::FloorToInt32(v);
}

std::int32_t Clamp(std::int32_t value, std::int32_t min, std::int32_t max)
{
    if (value > max) return max;
    if (value < min) return min;
    return value;
}

double Clamp(double value, double min, double max)
{
    if (value > max) return max;
    if (value < min) return min;
    return value;
}

float Clamp(float value, float min, float max)
{
    // With min > max and a value below min the lower bound wins: Clamp(5.0f, 10.0f, 0.0f) gives
    // 10, where the int and double forms give 0.
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}

double Clamp01(double value)
{
    if (value < 0.0) return 0.0;
    if (value > 1.0) return 1.0;
    return value;
}

float Lerp(float a, float b, float ratio)
{
    return a + (b - a) * Clamp01(ratio);
}
double Lerp(double a, double b, double ratio)
{
    return a + (b - a) * ratio;
}
engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float ratio)
{
    return a + (b - a) * ratio;
}
engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float ratio)
{
    return a + (b - a) * ratio;
}

bool SigmaEqual(float x, float y)
{
    // The tolerance is absolute. From 16384 up neighbouring floats lie more than 0.001 apart, so
    // there only identical values pass.
    return std::fabs(x - y) <= 0.001f;
}
bool SigmaEqual(double x, double y)
{
    return std::fabs(x - y) <= 0.001;
}
bool SigmaEqual(std::int32_t x, std::int32_t y)
{
    return x == y;
}

double GetTotalDiscountFactor(double baseDiscountPercent, std::int32_t timesApplied)
{
    // The argument is a fraction: 0.1 applied 3 times gives 0.9^3 = 0.729.
    return std::pow(1.0 - baseDiscountPercent, timesApplied);
}

float GetTotalDiscountFactor(float baseDiscountPercent, std::int32_t timesApplied)
{
    return std::pow(1.0f - baseDiscountPercent, static_cast<float>(timesApplied));
}

double GetTotalIncreaseFactor(double baseIncreasePercent, std::int32_t timesApplied)
{
    // Increases compound: 0.1 applied twice gives 1.21, not 1.2.
    return std::pow(1.0 + baseIncreasePercent, timesApplied);
}

float GetTotalIncreaseFactor(float baseIncreasePercent, std::int32_t timesApplied)
{
    return std::pow(1.0f + baseIncreasePercent, static_cast<float>(timesApplied));
}

} // namespace GameMath

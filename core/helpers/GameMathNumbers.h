#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <span>
#include <vector>

// Numeric building blocks of GameMath. The exact choices (which rounding, which clamp order,
// single or double precision) are part of the contract: callers compare results.
namespace GameMath
{

float PowFloat(float x, float p);
double PowDouble(double x, double p);
// By repeated squaring; 1 when p <= 0.
double PowInt(double x, std::int32_t p);

// On a tie both give b.
std::int32_t GetMaxInt(std::int32_t a, std::int32_t b);
std::int32_t GetMinInt(std::int32_t a, std::int32_t b);
float GetMaxFloat(float a, float b);
float GetMinFloat(float a, float b);
double GetMaxDouble(double a, double b);
double GetMinDouble(double a, double b);

float Sin(float rad);
float Cos(float rad);
double FloorDouble(double x);
// Nearest whole number, a half going to the even neighbour (2.5 gives 2).
double Round(double x);
// floor(x) as an int32 (-2.1 gives -3).
std::int32_t RoundDoubleToInt(double x);
// Nearest int32, halves to even.
std::int32_t RoundToInt(float f);
std::int32_t RoundToInt(double f);
std::int32_t CeilToInt(float f);
std::int32_t FloorToInt(float v);

// The upper bound is tested first, so with min > max it wins: Clamp(5, 10, 0) gives 0.
std::int32_t Clamp(std::int32_t value, std::int32_t min, std::int32_t max);
double Clamp(double value, double min, double max);
// The lower bound is tested first.
float Clamp(float value, float min, float max);
float Clamp01(float value);
double Clamp01(double value);

// The float form holds ratio in [0, 1]; the double and vector forms do not.
float Lerp(float a, float b, float ratio);
double Lerp(double a, double b, double ratio);
engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float ratio);
engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float ratio);

// Within 0.001 for floats and doubles; exactly equal for ints.
bool SigmaEqual(float x, float y);
bool SigmaEqual(double x, double y);
bool SigmaEqual(std::int32_t x, std::int32_t y);

// (1 - baseDiscountPercent) ^ timesApplied.
double GetTotalDiscountFactor(double baseDiscountPercent, std::int32_t timesApplied);
float GetTotalDiscountFactor(float baseDiscountPercent, std::int32_t timesApplied);
// (1 + baseIncreasePercent) ^ timesApplied.
double GetTotalIncreaseFactor(double baseIncreasePercent, std::int32_t timesApplied);
float GetTotalIncreaseFactor(float baseIncreasePercent, std::int32_t timesApplied);

template <class T> std::int32_t NumAppearencesOf(std::span<const T> array, const T& element)
{
    std::int32_t count = 0;
    for (const T& item : array)
        count += item == element ? 1 : 0;
    return count;
}

template <class T> std::int32_t NumAppearencesOf(const std::vector<T>& list, const T& element)
{
    return NumAppearencesOf(std::span<const T>(list), element);
}

} // namespace GameMath

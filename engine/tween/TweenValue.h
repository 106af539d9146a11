#pragma once

#include "engine/core/Math.h"

#include <cmath>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace engine
{

// A start or end value handed to a tween after it was made (ChangeEndValue, From(value)).
using TweenValue = std::variant<float, double, int, Vector2, Vector3, Color, std::string>;

namespace TweenValues
{

// The value as a T: numbers convert among float, double and int (rounded), a Vector2 widens
// to a Vector3 with z 0; anything else gives nothing.
template <class T> std::optional<T> As(const TweenValue& value)
{
    if (const T* exact = std::get_if<T>(&value)) return *exact;
    if constexpr (std::is_arithmetic_v<T>)
    {
        return std::visit(
            [](const auto& v) -> std::optional<T>
            {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_arithmetic_v<V>)
                {
                    if constexpr (std::is_integral_v<T> && std::is_floating_point_v<V>)
                        return static_cast<T>(std::lround(v));
                    else
                        return static_cast<T>(v);
                }
                else
                {
                    return std::nullopt;
                }
            },
            value);
    }
    else if constexpr (std::is_same_v<T, Vector3>)
    {
        if (const Vector2* v = std::get_if<Vector2>(&value)) return Vector3(*v);
        return std::nullopt;
    }
    else
    {
        return std::nullopt;
    }
}

// Names of the kinds, for error messages.
inline const char* KindName(const TweenValue& value)
{
    static constexpr const char* Names[] = {"float", "double", "int", "Vector2", "Vector3", "Color", "text"};
    return Names[value.index()];
}

// Interpolation at an eased fraction, unclamped so overshooting easings overshoot.
inline float Lerp(float a, float b, float f)
{
    return a + (b - a) * f;
}
inline double Lerp(double a, double b, float f)
{
    return a + (b - a) * static_cast<double>(f);
}
inline int Lerp(int a, int b, float f)
{
    const double v =
        static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * static_cast<double>(f);
    return static_cast<int>(std::lround(v));
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float f)
{
    return Vector2::LerpUnclamped(a, b, f);
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float f)
{
    return Vector3::LerpUnclamped(a, b, f);
}
inline Color Lerp(Color a, Color b, float f)
{
    return Color::LerpUnclamped(a, b, f);
}

} // namespace TweenValues

} // namespace engine

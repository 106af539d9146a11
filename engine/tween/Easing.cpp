/*
 * Turns a linear progress into an eased one, and maps easings to their names and back. Evaluate
 * settles the ends itself and then picks one formula, so the formulas only see t strictly between
 * 0 and 1. The power and bounce families share the helpers above it, with the In and InOut forms
 * of bounce mirrored from OutBounce. Name and Parse search the same table, which keeps them each
 * other's inverse.
 */
#include "engine/tween/Easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine
{

namespace
{

constexpr float Pi = std::numbers::pi_v<float>;
// Back overshoot of about 10 %, the customary value.
constexpr float BackOvershoot = 1.70158f;
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;

// Four parabolas with the same curvature, each shifted in time and raised. Since n equals d
// squared, every arc reaches 1 where the next begins, so changing one constant alone breaks the
// joins. For t = 0.5 the second arc applies: t becomes about -0.04545 and the result is 0.765625.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Plain repeated multiplication; an n of 0 or less gives 1.
float Power(float t, int n)
{
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

float InPower(float t, int n)
{
    return Power(t, n);
}

float OutPower(float t, int n)
{
    const float u = 1.0f - t;
    return 1.0f - Power(u, n);
}

// Two half-size curves that meet at 0.5. With n = 3, t = 0.25 gives 4 * 0.015625 = 0.0625, and t =
// 0.75 gives the mirrored 1 - 0.125 / 2 = 0.9375.
float InOutPower(float t, int n)
{
    if (t < 0.5f) return Power(2.0f, n - 1) * Power(t, n);
    return 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// A new easing needs an entry here and a larger size. If the size exceeds the entries, the rest
// are filled with Unset and an empty name, which Parse would then match. The order is free, since
// lookups compare values.
constexpr std::array<std::pair<Ease, std::string_view>, 32> Names{{
    {Ease::Unset, "Unset"},
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

} // namespace

float Easing::Evaluate(Ease ease, float t)
{
    if (!(t > 0.0f)) // also NaN
        return 0.0f;
    // The early returns make the ends exact, which some formulas are not: OutExpo at 1 would give
    // 1 - 1/1024. They also keep the square roots of the Circ cases from going negative.
    if (t >= 1.0f) return 1.0f;

    switch (ease)
    {
    case Ease::Unset:
        // Recurses once only, as long as Default is not Unset itself.
        return Evaluate(Default, t);
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    // Dips below 0 before rising: t = 0.5 gives about 0.3377 - 0.4254 = -0.0877. OutBack mirrors
    // it, giving about 1.0877 there.
    case Ease::InBack:
        return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t;
    case Ease::OutBack:
    {
        const float u = t - 1.0f;
        return 1.0f + (BackOvershoot + 1.0f) * u * u * u + BackOvershoot * u * u;
    }
    case Ease::InOutBack:
    {
        constexpr float c = BackInOutOvershoot;
        if (t < 0.5f) return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f;
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
    {
        constexpr float c = 2.0f * Pi / 3.0f;
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
    }
    // A sine with a period of 0.3 in t, fading around 1. At t = 0.15 the sine is 1 and the result
    // about 1.354, so callers must accept values above 1.
    case Ease::OutElastic:
    {
        constexpr float c = 2.0f * Pi / 3.0f;
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
    }
    // Both halves give 0.5 at t = 0.5, where the sine is -1; the offset 11.125 and the divisor 4.5
    // must change together to keep that join.
    case Ease::InOutElastic:
    {
        constexpr float c = 2.0f * Pi / 4.5f;
        if (t < 0.5f)
            return -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f;
        return std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) / 2.0f + 1.0f;
    }
    // OutBounce run backwards and upside down: t = 0.5 gives 1 - 0.765625 = 0.234375.
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is no enumerator, such as a bad cast; it then eases linearly.
    return t;
}

std::string_view Easing::Name(Ease ease)
{
    for (const auto& [value, name] : Names)
        if (value == ease) return name;
    return "Unset";
}

// The match is exact and case-sensitive. "Unset" is a known name and gives Ease::Unset, not an
// empty result.
std::optional<Ease> Easing::Parse(std::string_view name)
{
    for (const auto& [value, text] : Names)
        if (text == name) return value;
    return std::nullopt;
}

} // namespace engine

/*
 * Eases a value along two quarter waves, one for each half of the duration, that meet at b + c /
 * 2.
 */
#include "core/helpers/Easing.h"

#include "engine/core/Math.h"

#include <cmath>

float Easing::SineEaseInOut(float t, float b, float c, float d)
{
    // Written as a negated test so that a NaN duration ends here too.
    if (!(d > 0.0f)) return b + c;
    const float u = t / (d / 2.0f);
    if (u < 1.0f) return c / 2.0f * std::sin(engine::MathF::Pi * u / 2.0f) + b;
    const float rest = u - 1.0f;
    return -c / 2.0f * (std::cos(engine::MathF::Pi * rest / 2.0f) - 2.0f) + b;
}

/*
 * Adds shrinking hops to an eased walk along the straight line.
 */
#include "ui/paths/ProjectilePathJumpy.h"

#include <cmath>

void ProjectilePathJumpy::UpdatePos(engine::Vector3 start, engine::Vector3 end)
{
    ProjectilePath::UpdatePos(start, end);
}

float ProjectilePathJumpy::EaseInOutSine(float t, float b, float c, float d)
{
    // x runs over 0..2, and the halves meet at x = 1 with value c/2 + b. With b = 0 and c = d = 1,
    // t = 0.25 gives about 0.354.
    const float x = t / (d / 2.0f);
    if (x < 1.0f) return c / 2.0f * std::sin(x * Pi / 2.0f) + b;
    return -c / 2.0f * (std::cos((x - 1.0f) * Pi / 2.0f) - 2.0f) + b;
}

float ProjectilePathJumpy::Bounce(float timeRatio) const
{
    const float hop = std::floor(static_cast<float>(jumpCount) * timeRatio);
    if (hop == 0.0f && dontJumpFirst) return 0.0f;
    // The sine is negative on every second hop, so fabs keeps them all upward. With jumpCount 3, t
    // = 0.5 is the top of hop 1, at half of heightAddMax.
    return heightAddMax * std::fabs(std::sin(static_cast<float>(jumpCount) * timeRatio * Pi)) / (hop + 1.0f);
}

engine::Vector3 ProjectilePathJumpy::GetPos(float timeRatio) const
{
    engine::Vector3 pos = Along(EaseInOutSine(timeRatio, 0.0f, 1.0f, 1.0f));
    // Hops are timed by the raw ratio, not the eased one.
    pos.y += Bounce(timeRatio);
    return pos;
}

engine::Vector3 ProjectilePathJumpy::GetDir(float timeRatio) const
{
    return CentralDir(timeRatio);
}

std::unique_ptr<ProjectilePath> ProjectilePathJumpy::GetCopy() const
{
    auto copy = std::make_unique<ProjectilePathJumpy>(posStart, posEnd);
    copy->heightAddMax = heightAddMax;
    copy->jumpCount = jumpCount;
    copy->dontJumpFirst = dontJumpFirst;
    return copy;
}

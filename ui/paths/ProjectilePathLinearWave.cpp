/*
 * Adds a faded sine wave in y to the straight line.
 */
#include "ui/paths/ProjectilePathLinearWave.h"

#include <algorithm>
#include <cmath>

namespace
{

float Clamp01(float x)
{
    return std::clamp(x, 0.0f, 1.0f);
}

} // namespace

void ProjectilePathLinearWave::UpdatePos(engine::Vector3 start, engine::Vector3 end)
{
    ProjectilePath::UpdatePos(start, end);
}

engine::Vector3 ProjectilePathLinearWave::GetPos(float timeRatio) const
{
    // At t = 0.2 fadeIn is 0.5, at t = 0.8 fadeOut is 0.5, and from 0.4 to 0.6 both are 1.
    const float fadeIn = Clamp01(2.5f * timeRatio);
    const float fadeOut = 1.0f - Clamp01(2.5f * (timeRatio - 0.6f));
    engine::Vector3 pos = Along(timeRatio);
    pos.y += fadeIn * fadeOut * std::sin(freq * timeRatio * Pi) * mag;
    return pos;
}

engine::Vector3 ProjectilePathLinearWave::GetDir(float) const
{
    // Follows the straight line only; the wave is left out.
    return posEnd - posStart;
}

std::unique_ptr<ProjectilePath> ProjectilePathLinearWave::GetCopy() const
{
    // freq and mag have no setter, so the points are enough.
    return std::make_unique<ProjectilePathLinearWave>(posStart, posEnd);
}

/*
 * Drops vertically onto the end point, with a constant downward direction.
 */
#include "ui/paths/ProjectilePathFromAbove.h"

void ProjectilePathFromAbove::UpdatePos(engine::Vector3 start, engine::Vector3 end)
{
    ProjectilePath::UpdatePos(start, end);
}

engine::Vector3 ProjectilePathFromAbove::GetPos(float timeRatio) const
{
    // With speedVertical 8, t = 0.25 is 6 above the end point and t = 1 is on it.
    return {posEnd.x, posEnd.y + (1.0f - timeRatio) * speedVertical, posEnd.z};
}

engine::Vector3 ProjectilePathFromAbove::GetDir(float) const
{
    return {0.0f, -1.0f, 0.0f};
}

std::unique_ptr<ProjectilePath> ProjectilePathFromAbove::GetCopy() const
{
    auto copy = std::make_unique<ProjectilePathFromAbove>(posStart, posEnd);
    copy->speedVertical = speedVertical;
    return copy;
}

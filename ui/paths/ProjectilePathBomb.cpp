/*
 * Lifts the straight line by a parabola and takes the direction from sampled positions.
 */
#include "ui/paths/ProjectilePathBomb.h"

void ProjectilePathBomb::UpdatePos(engine::Vector3 start, engine::Vector3 end)
{
    ProjectilePath::UpdatePos(start, end);
}

engine::Vector3 ProjectilePathBomb::GetPos(float timeRatio) const
{
    // Maps t from 0..1 to -1..1: t = 0.25 gives u = -0.5, so 0.75 of heightAddMax.
    const float u = (timeRatio - 0.5f) * 2.0f;
    engine::Vector3 pos = Along(timeRatio);
    pos.y += heightAddMax * (1.0f - u * u);
    return pos;
}

engine::Vector3 ProjectilePathBomb::GetDir(float timeRatio) const
{
    return CentralDir(timeRatio);
}

std::unique_ptr<ProjectilePath> ProjectilePathBomb::GetCopy() const
{
    auto copy = std::make_unique<ProjectilePathBomb>(posStart, posEnd);
    copy->heightAddMax = heightAddMax;
    return copy;
}

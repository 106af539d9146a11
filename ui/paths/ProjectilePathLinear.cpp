/*
 * Walks the straight line at constant speed, without any lift.
 */
#include "ui/paths/ProjectilePathLinear.h"

void ProjectilePathLinear::UpdatePos(engine::Vector3 start, engine::Vector3 end)
{
    ProjectilePath::UpdatePos(start, end);
}

engine::Vector3 ProjectilePathLinear::GetPos(float timeRatio) const
{
    return Along(timeRatio);
}

engine::Vector3 ProjectilePathLinear::GetDir(float) const
{
    // The full span from start to end, so its length is the distance between them.
    return posEnd - posStart;
}

std::unique_ptr<ProjectilePath> ProjectilePathLinear::GetCopy() const
{
    return std::make_unique<ProjectilePathLinear>(posStart, posEnd);
}

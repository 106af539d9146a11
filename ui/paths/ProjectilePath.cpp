/*
 * Stores the end points and gives derived paths straight-line interpolation and a sampled tangent.
 */
#include "ui/paths/ProjectilePath.h"

ProjectilePath::ProjectilePath(engine::Vector3 start, engine::Vector3 end) : posStart(start), posEnd(end) {}

void ProjectilePath::UpdatePos(engine::Vector3 start, engine::Vector3 end)
{
    posStart = start;
    posEnd = end;
}

engine::Vector3 ProjectilePath::Along(float t) const
{
    return posStart + (posEnd - posStart) * t;
}

engine::Vector3 ProjectilePath::CentralDir(float timeRatio) const
{
    // The samples lie 0.02 apart: a straight run of 10 units gives length 0.2.
    return GetPos(timeRatio + 0.01f) - GetPos(timeRatio - 0.01f);
}

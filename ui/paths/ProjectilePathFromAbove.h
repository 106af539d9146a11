#pragma once

#include "ui/paths/ProjectilePath.h"

// A straight fall onto the end point from speedVertical above it; the start point is not used.
class ProjectilePathFromAbove : public ProjectilePath
{
public:
    ProjectilePathFromAbove() = default;
    ProjectilePathFromAbove(engine::Vector3 posStart, engine::Vector3 posEnd)
        : ProjectilePath(posStart, posEnd)
    {
    }

    void UpdatePos(engine::Vector3 posStart, engine::Vector3 posEnd) override;
    engine::Vector3 GetPos(float timeRatio) const override;
    engine::Vector3 GetDir(float timeRatio) const override;
    std::unique_ptr<ProjectilePath> GetCopy() const override;

    // Height above the end point at t = 0.
    float speedVertical = 0.0f;
};

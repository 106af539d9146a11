/*
 * Declares the path without a bend; it has no settings, so the two points are its whole state.
 */
#pragma once

#include "ui/paths/ProjectilePath.h"

// The straight line from start to end.
class ProjectilePathLinear : public ProjectilePath
{
public:
    ProjectilePathLinear() = default;
    ProjectilePathLinear(engine::Vector3 posStart, engine::Vector3 posEnd) : ProjectilePath(posStart, posEnd)
    {
    }

    void UpdatePos(engine::Vector3 posStart, engine::Vector3 posEnd) override;
    engine::Vector3 GetPos(float timeRatio) const override;
    // Gives the same vector for every timeRatio.
    engine::Vector3 GetDir(float timeRatio) const override;
    std::unique_ptr<ProjectilePath> GetCopy() const override;
};

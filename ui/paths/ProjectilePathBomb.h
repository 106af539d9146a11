#pragma once

#include "ui/paths/ProjectilePath.h"

// A parabolic arc: the straight line raised by heightAddMax * (1 - (2t - 1)^2) in y, so 0 at
// both ends and the full height half way. A negative height bends the arc downward.
class ProjectilePathBomb : public ProjectilePath
{
public:
    ProjectilePathBomb() = default;
    ProjectilePathBomb(engine::Vector3 posStart, engine::Vector3 posEnd) : ProjectilePath(posStart, posEnd) {}

    void UpdatePos(engine::Vector3 posStart, engine::Vector3 posEnd) override;
    engine::Vector3 GetPos(float timeRatio) const override;
    engine::Vector3 GetDir(float timeRatio) const override;
    std::unique_ptr<ProjectilePath> GetCopy() const override;

    // Height of the arc's top above the straight line.
    float heightAddMax = 0.0f;
};

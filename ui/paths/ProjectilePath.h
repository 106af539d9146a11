#pragma once

#include "engine/core/Math.h"

#include <memory>

// A path from a start to an end point, walked by a time ratio t (0 at launch, 1 at arrival).
// Shots of the battle and the reward fly-ins of the UI move along one. Only y is ever bent;
// x and z follow the straight line, which is not clamped, so t outside 0..1 extrapolates.
class ProjectilePath
{
public:
    ProjectilePath() = default;
    ProjectilePath(engine::Vector3 posStart, engine::Vector3 posEnd);
    virtual ~ProjectilePath() = default;

    virtual void UpdatePos(engine::Vector3 posStart, engine::Vector3 posEnd);
    virtual engine::Vector3 GetPos(float timeRatio) const = 0;
    // Not normalised.
    virtual engine::Vector3 GetDir(float timeRatio) const = 0;
    // A new path of the same kind with the same points and public settings.
    virtual std::unique_ptr<ProjectilePath> GetCopy() const = 0;

    engine::Vector3 posStart;
    engine::Vector3 posEnd;

protected:
    // posStart + (posEnd - posStart) * t, not clamped.
    engine::Vector3 Along(float t) const;
    // The direction of the curve through the points just before and after t.
    engine::Vector3 CentralDir(float timeRatio) const;

    // The single-precision pi the paths are specified with.
    static constexpr float Pi = 3.1415927f;
};

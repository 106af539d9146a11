#pragma once

#include "ui/paths/ProjectilePath.h"

// The straight line with a sine wave in y that fades in over the first 40 % and out over the
// last 40 %; the defaults make 2.5 waves of height 1.
class ProjectilePathLinearWave : public ProjectilePath
{
public:
    ProjectilePathLinearWave() = default;
    ProjectilePathLinearWave(engine::Vector3 posStart, engine::Vector3 posEnd)
        : ProjectilePath(posStart, posEnd)
    {
    }

    void UpdatePos(engine::Vector3 posStart, engine::Vector3 posEnd) override;
    engine::Vector3 GetPos(float timeRatio) const override;
    engine::Vector3 GetDir(float timeRatio) const override;
    // The copy has the default wave.
    std::unique_ptr<ProjectilePath> GetCopy() const override;

private:
    float freq = 5.0f;
    float mag = 1.0f;
};

#pragma once

#include "ui/paths/ProjectilePath.h"

// jumpCount hops along an eased line, each lower than the one before (1, 1/2, 1/3 ... of
// heightAddMax); with dontJumpFirst the first hop runs flat.
class ProjectilePathJumpy : public ProjectilePath
{
public:
    ProjectilePathJumpy() = default;
    ProjectilePathJumpy(engine::Vector3 posStart, engine::Vector3 posEnd) : ProjectilePath(posStart, posEnd)
    {
    }

    void UpdatePos(engine::Vector3 posStart, engine::Vector3 posEnd) override;
    engine::Vector3 GetPos(float timeRatio) const override;
    engine::Vector3 GetDir(float timeRatio) const override;
    std::unique_ptr<ProjectilePath> GetCopy() const override;

    float heightAddMax = 0.0f;
    int jumpCount = 0;
    bool dontJumpFirst = false;

    // The sine ease-in-out f(t, b, c, d): two quarter waves, 0 at t = 0, c/2 + b half way,
    // c + b at t = d.
    static float EaseInOutSine(float t, float b, float c, float d);

private:
    float Bounce(float timeRatio) const;
};

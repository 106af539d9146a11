#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A steady spin about the object's own axes: RotateV3 × Speed degrees per second.
class RotateComp : public engine::Component
{
public:
    float Speed = 1.0f;
    engine::Vector3 RotateV3;

    void Update() override;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine
{
class Transform;
}

// A range kept on a scene object (radius, offset, target, scale unit); it does nothing itself.
class DrawRange : public engine::Component
{
public:
    float Radius = 1.5f;
    engine::Vector3 Offset{};
    engine::Handle<engine::Transform> Target;
    float ScaleUnit = 1.0f;
};

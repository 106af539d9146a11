#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine
{
class Transform;
}

// A camera that follows a target at a fixed offset, easing toward it after every frame.
class CameraFollow : public engine::Component
{
public:
    float FollowSpeed = 5.0f;
    engine::Vector3 OffSetZone{};
    engine::Handle<engine::Transform> TargetTransform;

    // Placed at the target plus the offset in x and y, keeping its own z.
    void Start() override;
    // Toward that point by FollowSpeed times the frame time (at most all the way).
    void LateUpdate() override;

private:
    engine::Vector3 Goal() const;
};

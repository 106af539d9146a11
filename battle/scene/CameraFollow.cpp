/*
 * Jumps to the target's offset point at Start, then closes part of the remaining gap each frame.
 */
#include "battle/scene/CameraFollow.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

// Reads the target unchecked, so callers test the handle first.
engine::Vector3 CameraFollow::Goal() const
{
    const engine::Vector3 target = TargetTransform->Position();
    return {target.x + OffSetZone.x, target.y + OffSetZone.y, GetTransform()->Position().z};
}

void CameraFollow::Start()
{
    if (TargetTransform.Get() != nullptr) GetTransform()->SetPosition(Goal());
}

void CameraFollow::LateUpdate()
{
    if (TargetTransform.Get() == nullptr) return;
    // At speed 5, a 0.02 s frame covers a tenth of the gap.
    GetTransform()->SetPosition(
        engine::Vector3::Lerp(GetTransform()->Position(), Goal(), FollowSpeed * engine::Time::DeltaTime()));
}

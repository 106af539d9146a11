/*
 * Turns its object a little every frame.
 */
#include "ui/widgets/small/RotateComp.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotateComp::Update()
{
    engine::Transform* transform = GetTransform();
    const engine::Vector3 step = RotateV3 * (Speed * engine::Time::DeltaTime());
    // The step is multiplied on the right, so it turns about the object's own axes. RotateV3 z 90,
    // Speed 2 and a 0.02 s frame give 3.6 degrees.
    transform->SetLocalRotation(transform->LocalRotation() * engine::Quaternion::Euler(step));
}

/*
 * Plays a short flip of the element as a tween and can cut it off.
 */
#include "ui/widgets/small/InfoRotateTweenComp.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"

void InfoRotateTweenComp::Play()
{
    Stop();
    engine::Transform* transform = GetTransform();
    // The end value is read after Stop has set the rotation to identity; without that, replaying
    // in mid-flip would make the tilted angle the new end.
    rotateTween = engine::DoLocalRotate(transform, transform->LocalEulerAngles(), duration);
    rotateTween.From(engine::Vector3{80.0f, 0.0f, 0.0f}).SetEase(engine::Ease::InOutBack);
}

void InfoRotateTweenComp::Stop()
{
    GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    rotateTween.Kill(false);
}

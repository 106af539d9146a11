#include "ui/widgets/small/UIMoveComp.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TweenShortcuts.h"

void UIMoveComp::Start()
{
    selfRectTransform = GetGameObject()->GetRectTransform();
    startPos = GetTransform()->LocalPosition();
}

void UIMoveComp::Show(bool show)
{
    engine::Transform* transform = GetTransform();
    // A slide still running would fight the new one.
    m_MoveTween.Kill();
    transform->SetLocalPosition(show ? startPos : EndLocalPos);
    m_MoveTween = engine::DoLocalMove(transform, show ? EndLocalPos : startPos, Duration);
    m_MoveTween.SetEase(AnimationCurve);
}

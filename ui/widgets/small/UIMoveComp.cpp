/*
 * Slides an element between its recorded start and a set end position, one tween at a time.
 */
#include "ui/widgets/small/UIMoveComp.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TweenShortcuts.h"

#include <utility>

void UIMoveComp::Start()
{
    TakeStart();
}

void UIMoveComp::TakeStart()
{
    // Only the first call records: a later one, made during or after a slide, would take a shifted
    // position as the start.
    if (m_HasStart) return;
    m_HasStart = true;
    selfRectTransform = GetGameObject()->GetRectTransform();
    startPos = GetTransform()->LocalPosition();
}

void UIMoveComp::Show(bool show, engine::Action<> done)
{
    TakeStart();
    engine::Transform* transform = GetTransform();
    // A slide still running would fight the new one.
    m_MoveTween.Kill();
    // The element jumps to the beginning of the chosen direction, wherever it stands now: a call
    // with false begins at EndLocalPos even if the element was never shown.
    transform->SetLocalPosition(show ? startPos : EndLocalPos);
    m_MoveTween = engine::DoLocalMove(transform, show ? EndLocalPos : startPos, Duration);
    m_MoveTween.SetEase(AnimationCurve);
    if (done) m_MoveTween.OnComplete(std::move(done));
}

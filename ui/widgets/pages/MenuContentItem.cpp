/*
 * Slides a drawer up or down as the button group reports its button pressed or released. Start
 * subscribes to the group, finds the parent's canvas and records the resting position that both
 * directions rely on. Each report whose button ID equals Index ends in Show, which replaces the
 * tweens still running from the previous call.
 */
#include "ui/widgets/pages/MenuContentItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/pages/MyScrollViewBtnGroup.h"

void MenuContentItem::Start()
{
    if (MyScrollViewBtnGroup* group = BtnGroup.Get())
        group->OnBtnClickEvent.Add(engine::Action<UIButton*, bool>(this, &MenuContentItem::OnBtnClick));
    selfRectTransform = GetGameObject()->GetRectTransform();
    if (selfRectTransform != nullptr)
        if (engine::Transform* parent = GetTransform()->Parent())
            canvas = parent->GetGameObject()->GetComponent<engine::Canvas>();
    if (canvas != nullptr) canvas->SetEnabled(false);
    startPos = GetTransform()->LocalPosition();
}

void MenuContentItem::OnDestroy()
{
    if (MyScrollViewBtnGroup* group = BtnGroup.Get())
        group->OnBtnClickEvent.Remove(engine::Action<UIButton*, bool>(this, &MenuContentItem::OnBtnClick));
}

// The group also reports false for the buttons not chosen, so choosing another button brings this
// drawer down.
void MenuContentItem::OnBtnClick(UIButton* btn, bool pressed)
{
    if (btn != nullptr && btn->ID == Index) Show(pressed);
}

void MenuContentItem::Show(bool show)
{
    // A move still running, and above all the switch at the end of an upward move, must not
    // act after the drawer has been sent the other way.
    m_MoveTween.Kill();
    m_SwitchTween.Kill();
    engine::RectTransform* rect = selfRectTransform;
    if (show)
    {
        // The upward move starts from rest, even if the drawer was caught halfway. A repeated
        // Show(true) therefore just restarts it.
        GetTransform()->SetLocalPosition(startPos);
        if (rect != nullptr)
        {
            m_MoveTween = engine::To([rect] { return rect->AnchoredPosition().y; },
                                     [rect](float y) {
                                         rect->SetAnchoredPosition({0.0f, y});
                                     },
                                     MoveToY, 0.6f);
            m_MoveTween.SetTarget(rect).SetEase(AnimationCurve);
        }
        // This tween changes nothing and serves as a 0.2-second timer. The attributes vanish and
        // the canvas turns on while the 0.6-second move still has about 0.4 seconds to go.
        m_SwitchTween = engine::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.2f);
        m_SwitchTween.SetTarget(this).OnComplete(
            [this]
            {
                if (engine::GameObject* content = BattleAttributesContent.Get()) content->SetActive(false);
                if (canvas != nullptr) canvas->SetEnabled(true);
            });
        return;
    }
    // startPos is a local position, so the way down tweens the local y, unlike the anchored y used
    // on the way up. Here the content and canvas switch at once, without the timer.
    m_MoveTween = engine::DoLocalMoveY(GetTransform(), startPos.y, 0.2f);
    m_MoveTween.SetEase(engine::Ease::Linear);
    if (engine::GameObject* content = BattleAttributesContent.Get()) content->SetActive(true);
    if (canvas != nullptr) canvas->SetEnabled(false);
}

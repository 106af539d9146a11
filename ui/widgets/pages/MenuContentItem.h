#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenHandle.h"
#include "ui/widgets/pages/ContentItem.h"

namespace engine
{
class Canvas;
class GameObject;
class RectTransform;
} // namespace engine

class MyScrollViewBtnGroup;
class UIButton;

// A page element that slides a drawer up while its button of the bottom bar is pressed and
// back down when it is released, hiding the battle attributes while it is up.
class MenuContentItem : public ContentItem
{
public:
    // Shown while the drawer is down, hidden while it is up.
    engine::Handle<engine::GameObject> BattleAttributesContent;
    engine::Handle<MyScrollViewBtnGroup> BtnGroup;
    // Easing of the upward move.
    engine::AnimationCurve AnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Anchored y of the drawer when it is up.
    float MoveToY = 0.0f;
    engine::Vector3 startPos;
    engine::RectTransform* selfRectTransform = nullptr;
    // The parent's canvas, enabled only while the drawer is up.
    engine::Canvas* canvas = nullptr;

    void Start() override;
    void OnDestroy() override;

    void OnBtnClick(UIButton* btn, bool pressed);
    void Show(bool show);

private:
    engine::TweenHandle m_MoveTween;
    engine::TweenHandle m_SwitchTween;
};

/*
 * Keeps the button bar and the page view in step. A tap first works out which button is pressed or
 * released, then pages the view; a page change from a drag enters at OnIndexChanged directly. The
 * present width of a button, together with lastBtn, decides between pressing and releasing.
 * Listeners hear the released buttons first and the chosen one last. During a tap m_EchoIndex
 * marks the page view's answer, so that it is passed on without a second decision.
 */
#include "ui/widgets/pages/MyScrollViewBtnGroup.h"

#include "core/ActionExtentions.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/pages/PageView.h"

namespace
{
constexpr float WidthTweenTime = 0.2f;
// A button this much wider than a cell counts as pressed.
constexpr float PressedMargin = 5.0f;
} // namespace

void MyScrollViewBtnGroup::Awake()
{
    if (PageView* view = pageView.Get())
        view->OnIndexChangedNotify.Add(
            engine::Action<std::int32_t>(this, &MyScrollViewBtnGroup::OnIndexChanged));
    const engine::GameObject* self = GetGameObject();
    btns.assign(self->ChildCount(), nullptr);
    for (std::size_t i = 0; i < btns.size(); ++i)
    {
        UIButton* btn = self->GetChild(i)->GetComponent<UIButton>();
        btns[i] = btn;
        if (btn == nullptr) continue;
        // The ID is the child index, counting children without a button too. It has to match the
        // page index, since it is handed to PageTo unchanged.
        btn->ID = static_cast<std::int32_t>(i);
        btn->OnClickNotify.Add(engine::Action<UIButton*>(this, &MyScrollViewBtnGroup::OnBtnClick));
    }
    // The buttons wake after their group, so their kept rectangle is not there yet.
    if (!btns.empty() && btns[0] != nullptr)
        if (const engine::RectTransform* rect = btns[0]->GetRectTransform()) cellSize = rect->Rect().Size();
}

void MyScrollViewBtnGroup::OnDestroy()
{
    if (PageView* view = pageView.Get())
        view->OnIndexChangedNotify.Remove(
            engine::Action<std::int32_t>(this, &MyScrollViewBtnGroup::OnIndexChanged));
}

// Because this goes through OnBtnClick, selecting the button that is already pressed releases it.
void MyScrollViewBtnGroup::SelectBtn(std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= btns.size()) return;
    if (btns[static_cast<std::size_t>(index)] != nullptr) OnBtnClick(btns[static_cast<std::size_t>(index)]);
}

void MyScrollViewBtnGroup::OnBtnClick(UIButton* btn)
{
    if (btn == nullptr) return;
    // Must run before m_EchoIndex is set, or the tap itself would be taken for the echo and no
    // width or colour would change.
    OnIndexChanged(btn->ID);
    // The page view reports the index back: listeners hear the outcome just reached once more.
    // It is not worked out again, since the widths have not moved yet (after a reset they still
    // show the old choice, which would release the button just pressed).
    m_EchoIndex = btn->ID;
    if (PageView* view = pageView.Get()) view->PageTo(btn->ID, true);
    // Cleared so that a later drag to the same page is worked out in full. This relies on PageTo
    // notifying before it returns.
    m_EchoIndex = -1;
}

void MyScrollViewBtnGroup::OnIndexChanged(std::int32_t index)
{
    if (index == m_EchoIndex)
    {
        ReportChoice(index);
        return;
    }
    const float w = cellSize.x;
    UIButton* chosen = nullptr;
    for (std::size_t i = 0; i < btns.size(); ++i)
    {
        UIButton* btn = btns[i];
        if (btn == nullptr) continue;
        // With a cell width of 100 and a scale of 1.32, a pressed button is 132 wide and passes
        // the limit of 105, while one at rest does not. The scaled width must exceed the cell by
        // more than the margin for a release to be recognised.
        const bool wide = Width(btn) > w + PressedMargin;
        if (static_cast<std::int32_t>(i) != index)
        {
            // The tween starts at the scaled width, so a button already at rest is left alone; it
            // would jump wide first.
            if (wide) TweenWidth(btn, w * CellScale, w);
            SetColor(btn, ClellNormalColor);
            OnBtnClickEvent.Invoke(btn, false);
            continue;
        }
        chosen = btn;
        // Only the last chosen button, and only while still wide, is released. A released button
        // remains lastBtn but is narrow again after its tween, so the next tap presses it.
        if (btn != lastBtn || !wide)
        {
            TweenWidth(btn, w, w * CellScale);
            SetColor(btn, CellSelectColor);
            curBtnPressed = true;
            lastBtn = btn;
        }
        else
        {
            TweenWidth(btn, w * CellScale, w);
            SetColor(btn, ClellNormalColor);
            curBtnPressed = false;
        }
    }
    // Sent after the loop so that the press follows the releases whatever the button's position:
    // choosing 1 of 3 reports 0, 2, then 1.
    if (chosen != nullptr) OnBtnClickEvent.Invoke(chosen, curBtnPressed);
}

void MyScrollViewBtnGroup::ReportChoice(std::int32_t index)
{
    UIButton* chosen = nullptr;
    for (std::size_t i = 0; i < btns.size(); ++i)
    {
        UIButton* btn = btns[i];
        if (btn == nullptr) continue;
        if (static_cast<std::int32_t>(i) == index)
            chosen = btn;
        else
            OnBtnClickEvent.Invoke(btn, false);
    }
    if (chosen != nullptr) OnBtnClickEvent.Invoke(chosen, curBtnPressed);
}

void MyScrollViewBtnGroup::ResetAllBtn()
{
    // With no last button, the next tap counts as a press even while the widths are still
    // shrinking.
    lastBtn = nullptr;
    curBtnPressed = false;
    const float w = cellSize.x;
    for (UIButton* btn : btns)
    {
        if (btn == nullptr) continue;
        OnBtnClickEvent.Invoke(btn, false);
        TweenWidth(btn, w * CellScale, w);
        SetColor(btn, ClellNormalColor);
    }
}

engine::TweenHandle MyScrollViewBtnGroup::DoValue(float startValue, float endValue,
                                                  engine::Action<float> update, float dur)
{
    // Starts from the given value, not from the button's present width, so callers must pass the
    // right one.
    return engine::To([startValue] { return startValue; },
                      [update](float value) { ActionExtentions::SafeInvoke(update, value); }, endValue, dur);
}

void MyScrollViewBtnGroup::MoveBtn(UIButton* /*btn*/) {}

void MyScrollViewBtnGroup::ShowBtnText(UIButton* /*btn*/, bool /*show*/) {}

void MyScrollViewBtnGroup::TweenWidth(UIButton* btn, float from, float to)
{
    engine::RectTransform* rect = btn->GetRectTransform();
    if (rect == nullptr) return;
    const float h = cellSize.y;
    // Targeted at the rectangle, so a destroyed button stops its tween.
    DoValue(
        from, to,
        [rect, h](float value) {
            rect->SetSizeDelta({value, h});
        },
        WidthTweenTime)
        .SetTarget(rect);
}

void MyScrollViewBtnGroup::SetColor(UIButton* btn, engine::Color color)
{
    engine::Image* image = btn->GetImage();
    if (image == nullptr) image = btn->GetGameObject()->GetComponent<engine::Image>();
    if (image != nullptr) image->SetColor(color);
}

float MyScrollViewBtnGroup::Width(const UIButton* btn)
{
    const engine::RectTransform* rect = btn->GetRectTransform();
    // Without a rectangle the width counts as 0, so the button never reads as pressed.
    return rect != nullptr ? rect->Rect().width : 0.0f;
}

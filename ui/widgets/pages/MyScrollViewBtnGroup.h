#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <vector>

class PageView;
class UIButton;

// The hub's bottom bar: a tap on a button pages the view and widens and colours that button; a
// drag that ends on another page selects its button; tapping the selected button again
// releases it. Listeners hear every change as (button, pressed).
class MyScrollViewBtnGroup : public engine::Component
{
public:
    engine::Signal<MyScrollViewBtnGroup, UIButton*, bool> OnBtnClickEvent;
    // Width factor of the selected button.
    float CellScale = 1.32f;
    // A setting nothing reads.
    engine::Vector3 PosOffset;
    engine::Handle<PageView> pageView;
    // One slot per child, in child order (nullptr where a child has no button).
    std::vector<UIButton*> btns;
    // Size of the first button when the group was made.
    engine::Vector2 cellSize;
    engine::TweenHandle moveTweener;
    engine::TweenHandle moveBackTweener;
    UIButton* lastBtn = nullptr;
    bool curBtnPressed = false;
    engine::Color CellSelectColor = engine::Color::White();
    engine::Color ClellNormalColor = engine::Color::White();

    void Awake() override;
    void OnDestroy() override;

    // As a tap on that button; nothing for an index past the buttons.
    void SelectBtn(std::int32_t index);
    // Releases everything.
    void ResetAllBtn();
    void OnBtnClick(UIButton* btn);
    void OnIndexChanged(std::int32_t index);
    // A float tween from startValue to endValue that hands every value to update.
    engine::TweenHandle DoValue(float startValue, float endValue, engine::Action<float> update, float dur);
    void MoveBtn(UIButton* btn);
    void ShowBtnText(UIButton* btn, bool show);

private:
    // Tells the listeners the choice as it stands: (button, false) for the others, then the
    // chosen one with curBtnPressed.
    void ReportChoice(std::int32_t index);
    // A 0.2-second width tween of the button from one width to another, at the cell height.
    void TweenWidth(UIButton* btn, float from, float to);
    void SetColor(UIButton* btn, engine::Color color);
    static float Width(const UIButton* btn);

    // The index a tap is paging to while the page view reports it back; -1 otherwise.
    std::int32_t m_EchoIndex = -1;
};

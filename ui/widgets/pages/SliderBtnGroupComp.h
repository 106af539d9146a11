#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <vector>

namespace engine
{
class Transform;
}

class MyText;
class UIButton;

// A row of tab buttons with a cursor that slides under the chosen tab, whose label takes the
// select colour.
class SliderBtnGroupComp : public engine::Component
{
public:
    // The newly chosen tab's button.
    engine::Signal<SliderBtnGroupComp, UIButton*> OnBtnClickEvent;
    // One slot per child of "Btns", in child order (nullptr where a child has no button).
    std::vector<UIButton*> btns;
    engine::Transform* sliderCursor = nullptr;
    // The labels under "BtnTxts".
    std::vector<MyText*> btnTxts;
    engine::Color NormalColor = engine::Color::White();
    engine::Color SelectColor = engine::Color::White();
    // The chosen tab; none at first.
    std::int32_t curIndex = -1;

    void Awake() override;

    void OnBtnClick(UIButton* btn);
    // As a tap on tab index; an index outside the tabs is ignored.
    void SlideTo(std::int32_t index);

private:
    engine::TweenHandle m_CursorMove;
    engine::TweenHandle m_CursorScale;
};

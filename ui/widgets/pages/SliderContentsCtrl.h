#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <vector>

class SliderBtnContentItem;
class SliderBtnGroupComp;
class UIButton;

// The contents of a slider menu: only the chosen tab's contents show.
class SliderContentsCtrl : public engine::Component
{
public:
    // The contents that were active under it when it was made.
    std::vector<SliderBtnContentItem*> items;
    engine::Handle<SliderBtnGroupComp> btnGroupComp;

    void Awake() override;
    void OnDestroy() override;

    // Chooses the tab through the button group (nothing without one).
    void SlideTo(std::int32_t index);
    // Shows only the contents whose Index is index.
    void Show(std::int32_t index);
    void OnBtnClick(UIButton* btn);
};

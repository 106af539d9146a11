#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class Image;
}

class MyScrollViewBtnGroup;
class UIButton;

// Swaps a bottom-bar button's picture between selected and normal as the button group selects
// and releases it.
class SliderMenuBtnItem : public engine::Component
{
public:
    engine::Handle<MyScrollViewBtnGroup> _btnGroup;
    engine::Image* _item = nullptr;
    engine::Image* _itemSelected = nullptr;
    engine::Image* _itemNormal = nullptr;
    UIButton* _btn = nullptr;

    void Start() override;
    void OnDestroy() override;
    void OnBtnClick(UIButton* btn, bool pressed);
};

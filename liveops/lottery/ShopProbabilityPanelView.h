#pragma once

#include "ui/panels/UIViewBase.h"

#include <cstdint>
#include <vector>

class MyText;
class ShopProbabilityItem;
class UIButton;

// The draw probability screen's template: "Panel/CloseBtn", "Panel/PreLvBtn", "Panel/NextLvBtn",
// "Panel/LvTxt" and the rows (every active ShopProbabilityItem below the view, in hierarchy
// order; row k shows quality k + 1).
class ShopProbabilityPanelView : public UIViewBase
{
public:
    UIButton* CloseBtn = nullptr;
    UIButton* PreLvBtn = nullptr;
    UIButton* NextLvBtn = nullptr;
    MyText* lvTxt = nullptr;
    std::vector<ShopProbabilityItem*> items;

    void Init() override;
    void Dispose() override;

    // "Lv" and the level; the next button hidden at the top level; one chance per row when
    // there are as many rows as chances (else the rows stay as they are).
    void Refresh(std::int32_t lv, bool isMax, const std::vector<float>& percents);

    static void Register();
};

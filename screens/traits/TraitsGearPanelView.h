#pragma once

#include "engine/core/Math.h"
#include "ui/panels/UIViewBase.h"

#include <memory>
#include <vector>

class TraitGearInfo;
class TraitsGearItem;
class UIButton;

// The race-set screen's template: one row per race and the close button.
class TraitsGearPanelView : public UIViewBase
{
public:
    UIButton* CloseBtn = nullptr;
    std::vector<TraitsGearItem*> gearItems;
    // The reached step's line.
    engine::Color selectColor{64.0f / 255.0f, 107.0f / 255.0f, 149.0f / 255.0f, 1.0f};

    void Init() override;
    // Nothing when the rows and the races differ in number.
    void ShowView(const std::vector<std::unique_ptr<TraitGearInfo>>& infos);

    static void Register();
};

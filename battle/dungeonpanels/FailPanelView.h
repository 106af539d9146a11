#pragma once

#include "ui/panels/UIViewBase.h"

class UIButton;

// The failure panel's template: "Panel/CloseBtn" and "Panel/ToBtn".
class FailPanelView : public UIViewBase
{
public:
    UIButton* CloseBtn = nullptr;
    UIButton* ToBtn = nullptr;

    void Init() override;

    static void Register();
};

#pragma once

#include "ui/panels/UIViewBase.h"

class MyText;
class RelicItem;
class UIButton;

// The found-relic screen's template: the relic, its name and description, the close button.
class RelicItemInfoPanelView : public UIViewBase
{
public:
    RelicItem* relicItem = nullptr;
    MyText* nameTxt = nullptr;
    MyText* desTxt = nullptr;
    UIButton* CloseBtn = nullptr;

    void Init() override;

    static void Register();
};

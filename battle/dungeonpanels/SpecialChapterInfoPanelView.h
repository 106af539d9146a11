#pragma once

#include "ui/panels/UIViewBase.h"

namespace engine
{
class Image;
}

class MyText;
class UIButton;

// The traits dungeon's entry panel template: enter and close buttons, the best damage and the
// saved floor, the reward and key icons and the key cost.
class SpecialChapterInfoPanelView : public UIViewBase
{
public:
    UIButton* ToBtn = nullptr;
    UIButton* CloseBtn = nullptr;
    MyText* recardTotalHurtTxt = nullptr;
    MyText* recardMaxHpCountTxt = nullptr;
    engine::Image* rewardIcon = nullptr;
    engine::Image* costIcon = nullptr;
    MyText* costTxt = nullptr;

    void Init() override;

    static void Register();
};

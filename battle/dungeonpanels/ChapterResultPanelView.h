#pragma once

#include "ui/panels/UIViewBase.h"

#include <memory>
#include <string>

namespace engine
{
class Image;
class Sprite;
} // namespace engine

class MyText;
class UIButton;

// The dungeon victory panel's template: "Panel/Info/RewardIcon", "Panel/Info/RewardTxt" and
// "Panel/SubmitBtn".
class ChapterResultPanelView : public UIViewBase
{
public:
    engine::Image* rewardIcon = nullptr;
    MyText* rewardTxt = nullptr;
    UIButton* SubmitBtn = nullptr;

    void Init() override;
    // The reward's icon and amount text, each when its part is there.
    void SetData(std::shared_ptr<engine::Sprite> icon, const std::string& count);

    static void Register();
};

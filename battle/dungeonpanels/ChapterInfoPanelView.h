#pragma once

#include "ui/panels/UIViewBase.h"

namespace engine
{
class GameObject;
class Image;
} // namespace engine

class BattleChapterInfo;
class MyText;
class UIButton;

// The entry panel's template of the gold, diamond and relics dungeons: the level arrows (the
// next one masked at the highest level), the enter and close buttons, the level, reward and cost
// texts and the dungeon's art.
class ChapterInfoPanelView : public UIViewBase
{
public:
    UIButton* PreArrowBtn = nullptr;
    UIButton* NextArrowBtn = nullptr;
    engine::GameObject* nextArrowBtnMaskTrans = nullptr;
    UIButton* ToBtn = nullptr;
    UIButton* CloseBtn = nullptr;
    MyText* lvTxt = nullptr;
    MyText* rewardTxt = nullptr;
    MyText* costTxt = nullptr;
    engine::Image* bg = nullptr;
    engine::Image* decorate = nullptr;
    engine::Image* normal = nullptr;
    engine::Image* costIcon = nullptr;
    engine::Image* rewardIcon = nullptr;

    void Init() override;
    // Level, reward and cost texts, and the next arrow's mask at the highest level.
    void Refresh(const BattleChapterInfo& info);
    // The dungeon's background and decoration, the key and reward icons, each when present.
    void InitBgs(const BattleChapterInfo& info);

    static void Register();
};

#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "ui/panels/UIViewBase.h"

#include <string>
#include <vector>

namespace engine
{
class Image;
}

class MyText;
class RelicInfo;
class RelicItem;
class UIButton;

// The relic group screen's template: the selected relic's name, level, effects and price, the
// group's relics in the bottom row, the equip and strengthen buttons and the arrows.
class RelicInfoPanelView : public UIViewBase
{
public:
    MyText* forkTotalTxt = nullptr;
    MyText* nameTxt = nullptr;
    MyText* lvTxt = nullptr;
    MyText* ownerTxt = nullptr;
    MyText* desTxt = nullptr;
    MyText* costTxt = nullptr;
    MyText* typeNameTxt = nullptr;
    MyText* equipTxt = nullptr;
    UIButton* CloseBtn = nullptr;
    UIButton* EquipBtn = nullptr;
    UIButton* StrengthBtn = nullptr;
    UIButton* NextArrowBtn = nullptr;
    UIButton* PreArrowBtn = nullptr;
    engine::Image* equipBtnImage = nullptr;
    engine::Image* icon = nullptr;
    std::vector<RelicItem*> relicItems;
    // A tap on a relic of the bottom row: its id.
    engine::Signal<RelicInfoPanelView, int> OnRelicItemClickEvent;

    void Init() override;
    void OnDestroy() override;
    // The group's selected relic; nothing without a group or a selected relic.
    void RefreshInfo(const RelicInfo* relicInfo, const std::string& forkTotal);

    static void Register();

private:
    std::vector<engine::Connection> m_ItemClicks;
};

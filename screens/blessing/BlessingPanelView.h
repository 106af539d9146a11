#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "ui/panels/UIViewBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BlessingInfo;
class BlessingItem;
class ChildImage;
class MyText;
class UIButton;

// The blessing screen's template: "Panel/CloseBtn", the tier block "Panel/Ad" (VipTxt, AtkTxt,
// HpTxt, AdLvTxt and the bar Progress/Fg) and one active BlessingItem row per blessing.
class BlessingPanelView : public UIViewBase
{
public:
    UIButton* CloseBtn = nullptr;
    MyText* vipTxt = nullptr;
    MyText* atkTxt = nullptr;
    MyText* hpTxt = nullptr;
    MyText* adLvTxt = nullptr;
    ChildImage* fg = nullptr;
    std::vector<BlessingItem*> blessingItems;

    // A row's ad button was pressed: its blessing id.
    engine::Signal<BlessingPanelView, std::int32_t> OnBlessItemClickEvent;

    void Init() override;

    // Every blessing on the row of its id; nothing unless there are as many rows as blessings
    // (and some).
    void RefreshBlessInfos(const std::vector<std::unique_ptr<BlessingInfo>>& infos);
    void RefreshAdInfo(std::int32_t vip, std::int32_t curAdCount, std::int32_t nextAdCount,
                       const std::string& atk, const std::string& hp);

    static void Register();

private:
    std::vector<engine::Connection> m_ItemClicks;
};

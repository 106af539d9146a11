#pragma once

#include "ui/panels/TemplateCopy.h"
#include "ui/panels/UIViewBase.h"
#include "ui/text/ScrollViewItemCachePool.h"
#include "ui/widgets/cells/RewardItem.h"

#include <memory>

namespace engine
{
class GameObject;
class Transform;
} // namespace engine

class MyText;
class UIButton;

// The monthly-card screen's template: "Panel/CloseBtn", "Panel/BuyBtn" (price "BuyTxt"),
// "Panel/TodayTakeBtn", "Panel/TodayTaked", the reward cells under
// "Panel/ItemView/Viewport/Content" copied from "Panel/MonthlyItem" (the "monthlyItem"
// reference), "Panel/TitleTxt" and "Panel/RemainTimeTxt".
class MonthlyPanelView : public UIViewBase
{
public:
    static constexpr int InitCells = 4;

    UIButton* CloseBtn = nullptr;
    UIButton* BuyBtn = nullptr;
    UIButton* TodayTakeBtn = nullptr;
    engine::GameObject* TodayTaked = nullptr;
    engine::Transform* itemParent = nullptr;
    TemplateCopy monthlyItem;
    std::unique_ptr<ScrollViewItemCachePool<RewardItem>> itemPool;
    MyText* TitleTxt = nullptr;
    MyText* RemainTimeTxt = nullptr;
    MyText* BuyTxt = nullptr;

    void Init() override;
    void Dispose() override;

    static void Register();
};

#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "ui/panels/TemplateCopy.h"
#include "ui/text/ScrollViewItemCachePool.h"
#include "ui/widgets/cells/RewardItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Transform;
} // namespace engine

class MyText;
class RewardInfo;
class UIButton;
class UIViewBase;

// A card of the daily and weekly shelf: title, price or free button, no-buy mask, mark badge
// and one reward cell per reward line, from a pool of its own. Both buttons report the pack id.
class DailyOrWeekGiftItem : public LumoFrameWork::HotBehaviour
{
public:
    static constexpr int InitCellCount = 4;

    // The pack shown; -1 until filled, and a click is ignored until then.
    std::int32_t giftId = -1;
    MyText* titleTxt = nullptr;
    MyText* buyTxt = nullptr;
    UIButton* buyBtn = nullptr;
    UIButton* freeBuyBtn = nullptr;
    engine::GameObject* noBuyMask = nullptr;
    engine::GameObject* rq = nullptr;
    engine::Transform* viewContent = nullptr;
    ScrollViewItemCachePool<RewardItem> rewardPool;
    // The cells in use, in reward order: one per reward line of the pack shown.
    std::vector<RewardItem*> rewadItems;
    engine::Signal<DailyOrWeekGiftItem, std::int32_t> OnBtnClickEvent;

    void Awake() override;
    // rewardInfos must outlive the card's use of them (the pack's own lines do).
    void SetData(std::int32_t giftId, const std::string& title, const UIViewBase* view,
                 std::vector<RewardInfo>& rewardInfos, const std::string& buyTxt, bool isFree, bool canBuy,
                 engine::Action<std::int32_t> onGiftClickAction, bool isMark);
    // Sets the card's object active when its state differs.
    void Active(bool active);
    void OnBuyBtnClick();

    static void Register();

private:
    // The reward cell pattern ("RewardItem", template setting "rewardItem").
    TemplateCopy m_CellCopy;
    engine::Connection m_Clicks[2];
    engine::Connection m_Action;
};

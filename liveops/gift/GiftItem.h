#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"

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
class RewardItem;
class UIButton;
class UIViewBase;

// The gift card of the shop's gift shelf and of the pop-up offer: the pack's rewards, title,
// price, a no-buy mask when it cannot be bought, the mark badge and an animated preview. The
// buy button reports the pack id.
class GiftItem : public LumoFrameWork::HotBehaviour
{
public:
    // The pack shown; -1 until filled, and a click is ignored until then.
    std::int32_t giftId = -1;
    // Every active RewardItem below the card when it woke.
    std::vector<RewardItem*> rewardItems;
    MyText* titleTxt = nullptr;
    MyText* buyTxt = nullptr;
    UIButton* buyBtn = nullptr;
    engine::GameObject* noBuyMask = nullptr;
    engine::Transform* uiSpine = nullptr;
    engine::GameObject* rq = nullptr;
    engine::Signal<GiftItem, std::int32_t> OnBtnClickEvent;

    void Awake() override;
    // rewardInfos must outlive the card's use of them (the pack's own lines do). isFree is not
    // used by this card.
    void SetData(std::int32_t giftId, const std::string& title, const UIViewBase* view,
                 std::vector<RewardInfo>& rewardInfos, const std::string& buyTxt, bool isFree, bool canBuy,
                 engine::Action<std::int32_t> onGiftClickAction, bool isMark);
    // Shows the preview object under the card's anchor.
    void SetUISpine(engine::GameObject* spine);
    void OnBuyBtnClick();

    static void Register();

private:
    engine::Connection m_Click;
    engine::Connection m_Action;
};

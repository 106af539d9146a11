#include "HubRestartFixture.h"

#include "core/events/EventManager.h"
#include "hub/HubGiftShelves.h"
#include "liveops/gift/GiftItem.h"
#include "liveops/gift/GiftItemInfo.h"
#include "liveops/gift/GiftMgr.h"
#include "platform/PayMgr.h"
#include "player/UserMgr.h"
#include "screens/rewards/CommonRewardPanel.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace hub_test
{
namespace
{

constexpr int Gems = 1006;

// The gift shelves of the booted game, through taps; a run can be killed (its data folder as it
// stands, without the exit save) and the game started again on what it left.
class HubGiftTest : public HubRestartFixture
{
protected:
    static HubGiftShelves* Shelves() { return Hub() != nullptr ? Hub()->Section<HubGiftShelves>() : nullptr; }
    static UserMgr& User() { return *Get<UserMgr>(); }
    static GiftMgr& Gifts() { return *Get<GiftMgr>(); }
};

TEST_F(HubGiftTest, APackBoughtIsThereAfterAKillBeforeItsRewardScreenClosed)
{
    ASSERT_NE(Shelves(), nullptr);
    LumoFrameWork::EventManager::UIRedirectEvent.BroadCastEvent(400);
    RunFrames(60);
    TapOn("Panel/Bottom/MenuContent/ShopMenu/Page/Slider/Tabs/Btns/GiftPackTabBtn");
    RunFrames(30);
    GiftItem* card = nullptr;
    for (engine::GameObject* child : Shelves()->GiftContent()->GetGameObject()->Children())
        if (child->ActiveSelf())
        {
            card = child->GetComponent<GiftItem>();
            break;
        }
    ASSERT_NE(card, nullptr);
    const int giftId = card->giftId;
    const GiftItemInfo* pack = Gifts().GetGiftItemInfo(giftId);
    ASSERT_NE(pack, nullptr);
    double packGems = 0;
    for (const RewardInfo& line : pack->RewardInfos)
        if (line.RewardId == Gems) packGems += line.Count;
    ASSERT_GT(packGems, 0) << "the first pack brings gems";
    const double gems = User().GetRewardCount(Gems);
    const int bought = pack->HadBuyCount();
    TapOn(card->buyBtn->GetGameObject());
    ASSERT_TRUE(RunUntil([&] { return User().GetRewardCount(Gems) > gems; }, 600))
        << "the pack was not bought";
    EXPECT_DOUBLE_EQ(User().GetRewardCount(Gems), gems + packGems);
    RunFrames(30);
    CommonRewardPanel* shown = UI()->GetPanel<CommonRewardPanel>();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(UI()->IsOpen(shown));

    // Killed with the reward screen still open.
    Kill();
    StartAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_DOUBLE_EQ(User().GetRewardCount(Gems), gems + packGems);
    EXPECT_EQ(Gifts().GetGiftItemInfo(giftId)->HadBuyCount(), bought + 1);
    // The store may deliver the purchase again at this start: it is not granted twice.
    RunFrames(120);
    EXPECT_DOUBLE_EQ(User().GetRewardCount(Gems), gems + packGems);
    EXPECT_EQ(Gifts().GetGiftItemInfo(giftId)->HadBuyCount(), bought + 1);
}

} // namespace
} // namespace hub_test

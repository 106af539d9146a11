/*
 * Checks the hub's shop page from redirect to grant: which tab and draw pool a redirect id lands
 * on, what a draw charges and grants, how an ad draw cools down, and that a repeated store
 * delivery pays nothing more. Tests move the page by broadcasting a redirect or tapping, run
 * frames so it settles, then compare balances, owned totals or the open panels with values taken
 * beforehand. The pool numbers tie the steps together, because a redirect selects a pool, the
 * shown widget reports it as its type, and the owned total is summed for it.
 */
#include "HubFixture.h"

#include "core/GameConfig.h"
#include "core/events/EventManager.h"
#include "hub/HubShopPage.h"
#include "liveops/gift/ShopGemItem.h"
#include "liveops/lottery/GenerateItem.h"
#include "liveops/lottery/LotteryItem.h"
#include "liveops/lottery/LotteryMgr.h"
#include "liveops/lottery/RewardPanel.h"
#include "platform/PayMgr.h"
#include "player/EquipmentInfo.h"
#include "player/PartnerInfo.h"
#include "player/ShopGemInfo.h"
#include "player/SkillInfo.h"
#include "player/UserMgr.h"
#include "support/SignalTestPeer.h"
#include "support/LogCapture.h"
#include "tables/rows/DiamondTable.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/pages/SliderBtnContentItem.h"
#include "ui/widgets/pages/SliderContentsCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hub_test
{
namespace
{

// The reward id under which gems are both read and added on the user's account.
constexpr int Gems = 1006;
constexpr const char* ShopBtn = "Panel/Bottom/ScrollViewMemuBtnGroup/ShopBtn";

// The shop page of the booted game, through taps.
class HubShopTest : public HubFixture
{
protected:
    void TearDown() override
    {
        // This flag is static and outlives the fixture, so it is reset here even when the ad test
        // stops early at a failed assertion; otherwise later tests would run with it still set.
        LumoFrameWork::GameConfig::IsWhiteTicket = false;
        HubFixture::TearDown();
    }

    static HubShopPage* Shop() { return Hub() != nullptr ? Hub()->Section<HubShopPage>() : nullptr; }
    static UserMgr& User() { return *Get<UserMgr>(); }
    static LotteryMgr& Draws() { return *Get<LotteryMgr>(); }
    // The Index of the shop tab shown, -1 when none or several.
    // The gem shop's tab, after the draws and the two gift shelves.
    static constexpr int GemTab = 3;

    // Returns the item's own Index field, not its place in the list. A second active item turns
    // the answer into -1, so two tabs showing at once fail a comparison instead of passing on the
    // first one found.
    static int ShopTabShown()
    {
        SliderContentsCtrl* tabs = HubView()->ShopMenuSliderContentsCtrl();
        int shown = -1;
        for (SliderBtnContentItem* item : tabs->items)
            if (item->GetGameObject()->ActiveSelf())
            {
                if (shown != -1) return -1;
                shown = item->Index;
            }
        return shown;
    }
    // ActiveInHierarchy also looks at the parents, so a widget under a hidden tab does not count.
    // The result is null when no draw widget is on screen.
    static GenerateItem* ShownWidget()
    {
        for (GenerateItem* widget : Shop()->GenerateItems())
            if (widget->GetGameObject()->ActiveInHierarchy()) return widget;
        return nullptr;
    }
    void Redirect(int id)
    {
        LumoFrameWork::EventManager::UIRedirectEvent.BroadCastEvent(id);
        RunFrames(60);
    }
    // Sums the copies held over every entry of the pool's kind: 0 is equipment, 1 partners, 2
    // skills, and another number gives 0. Because copies are summed rather than entries, the
    // difference across a draw is the number of items granted, duplicates included.
    static std::int64_t Owned(std::int32_t pool)
    {
        std::int64_t total = 0;
        if (pool == 0)
            for (const auto& info : User().AllEquipmentInfos)
                total += info->CurCount();
        if (pool == 1)
            for (const auto& info : User().AllPartnerInfos)
                total += info->CurCount();
        if (pool == 2)
            for (const auto& info : User().AllSkillInfos)
                total += info->CurCount();
        return total;
    }
};

// Bound again over the same objects, the page lists each tab, draw widget and gem card once.
TEST_F(HubShopTest, BindingThePageAgainListsEachWidgetOnce)
{
    ASSERT_NE(Shop(), nullptr);
    const std::size_t tabs = Shop()->ShopGenerateItems().size();
    const std::size_t widgets = Shop()->GenerateItems().size();
    const std::size_t cards = Shop()->ShopGemItems().size();
    ASSERT_GT(tabs, 0u);
    ASSERT_GT(cards, 0u);
    // A second Init on the same hub and view would double the three counts if the page appended to
    // its lists without emptying them.
    Shop()->Init(*Hub(), *HubView());
    EXPECT_EQ(Shop()->ShopGenerateItems().size(), tabs);
    EXPECT_EQ(Shop()->GenerateItems().size(), widgets);
    EXPECT_EQ(Shop()->ShopGemItems().size(), cards);
}

TEST_F(HubShopTest, RedirectsLandOnTheirTabAndPool)
{
    ASSERT_NE(Shop(), nullptr);
    struct Case
    {
        int id;
        int tab;
        int pool;
    };
    // 453 names a tab the shop does not have and no pool: the page opens, the pool stays.
    const std::vector<Case> cases = {{401, 0, 1}, {402, 0, 2}, {400, 0, 0},
                                     {410, 1, 0}, {402, 0, 2}, {453, 0, 2}};
    // The cases share one running hub, so their order matters: the second 402 has to come back
    // from tab 1 and leaves pool 2 selected, which is the pool that 453 must keep.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        Redirect(c.id);
        EXPECT_EQ(HubView()->CurBottomBtnIndexIsPressing(), MainPanelView::ShopPage);
        EXPECT_EQ(ShopTabShown(), c.tab);
        EXPECT_EQ(Shop()->SelectedPool(), c.pool);
        // Away from tab 0 no draw widget is expected on screen, so there is no type to compare.
        if (c.tab != 0) continue;
        ASSERT_NE(ShownWidget(), nullptr);
        EXPECT_EQ(ShownWidget()->Type(), c.pool);
    }
}

TEST_F(HubShopTest, DrawsOf11And35ChargeGrantAndShowTheResult)
{
    Redirect(401);
    // Adds the difference to reach exactly 2000 whatever the account held: a balance of 300 gets
    // 1700. The draw of 11 then takes 500 and leaves 1500, and the draw of 35 takes those 1500 and
    // leaves 0.
    User().AddReward(Gems, 2000 - User().GetRewardCount(Gems), true);
    const std::int64_t owned = Owned(1);
    TapOn(ShownWidget()->GetTransform()->Find("GenerateBtn11")->GetGameObject());
    EXPECT_DOUBLE_EQ(User().GetRewardCount(Gems), 1500);
    EXPECT_EQ(Owned(1) - owned, 11);
    RunFrames(30);
    RewardPanel* result = UI()->GetPanel<RewardPanel>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(UI()->IsOpen(result));
    // The result screen must be closed before the second draw, or finding it open at the end would
    // prove nothing about that draw.
    result->OnCloseBtnClick();
    RunFrames(60);
    TapOn(ShownWidget()->GetTransform()->Find("GenerateBtn35")->GetGameObject());
    EXPECT_DOUBLE_EQ(User().GetRewardCount(Gems), 0);
    EXPECT_EQ(Owned(1) - owned, 11 + 35);
    RunFrames(30);
    EXPECT_TRUE(UI()->IsOpen(result));
}

TEST_F(HubShopTest, TheAdDrawWaitsForItsCooldown)
{
    // A tester account: the ads are granted at once.
    LumoFrameWork::GameConfig::IsWhiteTicket = true;
    Redirect(402);
    engine::GameObject* adBtn = ShownWidget()->GetTransform()->Find("AdGenerateBtn")->GetGameObject();
    const std::int64_t owned = Owned(2);
    TapOn(adBtn);
    EXPECT_EQ(Owned(2) - owned, 11);
    LotteryItem* pool = Draws().GetLotteryItem(2);
    // A lower bound rather than an exact value, since part of the cooldown may already have been
    // counted down.
    EXPECT_GT(pool->AdRemainTime, 290);
    UI()->ClearPanel();
    RunFrames(60);
    // Declared before the connection so that it is destroyed after it; the handler writes to this
    // vector by reference.
    std::vector<std::string> tips;
    engine::Connection heard = LumoFrameWork::EventManager::TipEvent.Connect([&tips](const std::string& text)
                                                                             { tips.push_back(text); });
    TapOn(adBtn);
    // Still 11: the tap during the cooldown grants nothing and is answered with a single tip.
    EXPECT_EQ(Owned(2) - owned, 11);
    EXPECT_EQ(tips.size(), 1u);
    // The cooldown counts the timer's seconds down.
    RunGameSeconds(305);
    EXPECT_EQ(pool->AdRemainTime, 0);
    UI()->ClearPanel();
    RunFrames(60);
    TapOn(adBtn);
    // The second ad draw grants 12, one more than the first, so the total since the start is 23.
    EXPECT_EQ(Owned(2) - owned, 11 + 12);
}

TEST_F(HubShopTest, AGemCardIsGrantedOnceWhenTheStoreDeliversItTwice)
{
    // The redirect lands on the first gift shelf, tab 1; the tap then moves on to the gem tab.
    Redirect(410);
    TapOn(HubPart("Panel/Bottom/MenuContent/ShopMenu/Page/Slider/Tabs/Btns/GemTabBtn"));
    ASSERT_EQ(ShopTabShown(), GemTab);
    ShopGemItem* card = Shop()->ShopGemItems().front();
    const DiamondTable& row = *User().GetShopGemInfo(card->rewardId)->Table;
    const double gems = User().GetRewardCount(Gems);
    TapOn(card->GetGameObject());
    // The purchase completes some time after the tap, so the test waits for the balance to move
    // and only then checks the exact amount.
    ASSERT_TRUE(RunUntil([&] { return User().GetRewardCount(Gems) > gems; }, 600))
        << "the purchase did not complete";
    EXPECT_DOUBLE_EQ(User().GetRewardCount(Gems), gems + row.RewardNum + row.AddRewardNum);
    PayMgr* gate = Get<PayMgr>();
    ASSERT_TRUE(gate->_netPayInfo.has_value());
    ASSERT_EQ(gate->_netPayInfo->orders.size(), 1u);
    // A copy, so the transaction id used for the second delivery does not depend on what later
    // happens to the order list.
    const NetPayOrder order = gate->_netPayInfo->orders.front();
    EXPECT_TRUE(order.granted);
    // The store delivers the same purchase again.
    engine::SignalTestPeer::Raise(gate->Channel()->OnPurchaseDelivered,
                                  PayPurchase{true, row.OrderId, order.transactionId});
    RunFrames(30);
    // The same total as after the first delivery: the same order and transaction ids must not add
    // the reward again.
    EXPECT_DOUBLE_EQ(User().GetRewardCount(Gems), gems + row.RewardNum + row.AddRewardNum);
}

TEST_F(HubShopTest, TheChancesButtonOpensTheChancesScreen)
{
    Redirect(400);
    ASSERT_NE(Shop()->ShopTipBtn(), nullptr);
    const std::vector<std::string> before = UI()->StackedNames();
    // Capturing starts just before the tap, so only errors logged while the screen opens are
    // searched.
    testing_support::LogCapture logs;
    TapOn(Shop()->ShopTipBtn()->GetGameObject());
    RunFrames(30);
    EXPECT_FALSE(logs.HasError("ShopProbabilityPanel"));
    EXPECT_NE(UI()->StackedNames(), before);
    // The panel is identified by its name on the stack, and it has to be the topmost entry.
    EXPECT_EQ(UI()->StackedNames().back(), "ShopProbabilityPanel");
    UI()->ClearPanel();
    RunFrames(30);
    EXPECT_EQ(HubView()->CurBottomBtnIndexIsPressing(), MainPanelView::ShopPage);
}

} // namespace
} // namespace hub_test

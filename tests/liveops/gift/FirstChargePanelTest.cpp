/*
 * Opens the first purchase screen on the real gift packs and follows it from the hero preview
 * through buying to closing. The buttons depend on the state of pack 102: it cannot be taken until
 * some other pack was paid for, then it is free once, then sold out. Two further tests change the
 * manager's own pack data before Open, and put it back at the end, to show that the screen copes
 * without the pack or without a hero in it.
 */
#include "GiftPanelFixture.h"

#include "core/GameEnum.h"
#include "engine/core/GameObject.h"
#include "liveops/gift/FirstChargePanel.h"
#include "liveops/gift/FirstChargePanelParam.h"
#include "liveops/gift/FirstChargePanelView.h"
#include "liveops/gift/GiftItemInfo.h"
#include "player/HeroInfo.h"
#include "player/UserMgr.h"
#include "tables/rows/RewardTable.h"
#include "ui/text/MyText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace liveops_test
{
namespace
{

constexpr std::int32_t FirstCharge = FirstChargePanel::fistChargeGiftId;
// Bought only to make the player a paying one; its contents do not matter here.
constexpr std::int32_t DailyDeal = 103;

class FirstChargePanelTest : public GiftPanelFixture<FirstChargePanel, FirstChargePanelView>
{
protected:
    void Open() { OpenScreen("FirstChargePanel", std::make_shared<FirstChargePanelParam>()); }
};

TEST_F(FirstChargePanelTest, TheHeroPackWaitsForAFirstPurchaseThenIsBoughtOnceByTap)
{
    Unlock();
    Open();
    // The first reward line must be the hero, as its ResId is the key for the hero lookup; the
    // gems stand in the second line.
    const RewardInfo& heroLine = Pack(FirstCharge).RewardInfos.at(0);
    const HeroInfo* hero = User().GetHeroInfo(heroLine.Table->ResId);
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(m_View->HeroTxt->Text().find("T11189"), std::string::npos);
    EXPECT_NE(m_View->HeroTxt->Text().find(hero->Name()), std::string::npos);
    // The hero's preview stands under the anchor, 3.2 times its size.
    ASSERT_TRUE(RunUntil([this] { return m_View->heroSpine.Get() != nullptr; }, 120));
    const engine::Transform* figure = m_View->heroSpine.Get()->GetTransform();
    EXPECT_EQ(figure->Parent(), m_View->hero);
    EXPECT_FLOAT_EQ(figure->LocalScale().x, 3.2f);
    // Before any purchase the pack of negative price is not free yet.
    EXPECT_FALSE(Visible("Panel/BuyBtn"));
    EXPECT_TRUE(Visible("Panel/NoBuyBtn"));
    EXPECT_EQ(m_View->NoBuyTxt->Text(), "T10912");

    ASSERT_TRUE(Buy(DailyDeal, "tx-first"));
    // The screen stays open during the purchase, so the buttons must follow the change without a
    // new Open.
    EXPECT_TRUE(Visible("Panel/BuyBtn")) << "the first purchase makes it free";
    EXPECT_FALSE(Visible("Panel/NoBuyBtn"));

    const double gems = GemsHeld();
    // The daily deal put its own reward list here, so it is cleared for the count of one below.
    Shown.clear();
    Tap("Panel/BuyBtn");
    const double packGems = Pack(FirstCharge).RewardInfos.at(1).Count;
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + packGems);
    ASSERT_EQ(Shown.size(), 1u) << "credited at the take, shown after";
    EXPECT_NE(StoredRecord(GameEnum::NetType::GiftMgr).find("\"Id\":102,\"HadBuyCount\":1"),
              std::string::npos);
    EXPECT_TRUE(Visible("Panel/NoBuyBtn"));
    EXPECT_EQ(m_View->NoBuyTxt->Text(), "T11027");
    // Sold out: a second press buys nothing.
    m_Panel->OnBuy();
    // OnBuy was called directly because the buy button is hidden by now; the limit has to hold
    // below the button as well.
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + packGems);

    Tap("Panel/CloseBtn");
    RunFrames(20);
    EXPECT_TRUE(Closed());
}

TEST_F(FirstChargePanelTest, WithoutItsPackTheScreenShowsNoCardLogsAndStillCloses)
{
    Unlock();
    auto& packs = Gifts().allGiftItemInfos;
    const auto found =
        std::find_if(packs.begin(), packs.end(), [](const auto& info) { return info->Id() == FirstCharge; });
    ASSERT_NE(found, packs.end());
    // Moved out before the erase, which would otherwise destroy the pack. It is held here while
    // the screen runs and handed back at the end.
    std::unique_ptr<GiftItemInfo> kept = std::move(*found);
    packs.erase(found);
    Open();
    EXPECT_TRUE(Logged("FirstChargePanel.Init: no gift pack 102"));
    EXPECT_FALSE(Visible("Panel/BuyBtn"));
    EXPECT_FALSE(Visible("Panel/NoBuyBtn"));
    EXPECT_TRUE(m_View->HeroTxt->Text().empty());
    Tap("Panel/CloseBtn");
    RunFrames(20);
    EXPECT_TRUE(Closed());
    packs.push_back(std::move(kept));
}

TEST_F(FirstChargePanelTest, APackWhoseFirstRewardIsNoHeroStillSellsAndCloses)
{
    Unlock();
    // A reference to the pack's own lines, so the screen sees the swap, and the second swap is
    // needed to restore them.
    std::vector<RewardInfo>& lines = Pack(FirstCharge).RewardInfos;
    std::swap(lines[0], lines[1]); // gems first: no hero to show
    Open();
    EXPECT_TRUE(Logged("is no hero"));
    EXPECT_TRUE(Visible("Panel/NoBuyBtn"));
    Tap("Panel/CloseBtn");
    RunFrames(20);
    EXPECT_TRUE(Closed());
    std::swap(lines[0], lines[1]);
}

} // namespace
} // namespace liveops_test

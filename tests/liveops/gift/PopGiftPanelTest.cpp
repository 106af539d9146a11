/*
 * Tests the pop gift screen, which shows one offered pack on one of two cards according to its
 * style. The pack id travels in the panel's parameter, and the tests read the outcome from the
 * cards, the gems held, the saved record and the error log. They cover a purchase with a repeated
 * delivery, closing and opening again with the other style, a pack the page does not have, and the
 * release of the event.
 */
#include "GiftPanelFixture.h"

#include "core/GameEnum.h"
#include "engine/core/GameObject.h"
#include "liveops/diary/MagicBookPanel.h"
#include "liveops/gift/FirstChargePanel.h"
#include "liveops/gift/GiftItem.h"
#include "liveops/gift/GiftItemInfo.h"
#include "liveops/gift/PopGiftPanel.h"
#include "liveops/gift/PopGiftPanelParam.h"
#include "liveops/gift/MonthlyPanel.h"
#include "liveops/gift/PopGiftPanelView.h"
#include "tables/rows/GiftTable.h"
#include "ui/panels/UIManager.h"
#include "ui/text/MyText.h"
#include "ui/widgets/cells/RewardItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace liveops_test
{
namespace
{

// Pack 105 appears on giftItem1 and pack 111 on giftItem2. Pack 101 exists but is not on the Gift
// page, so it serves as the id that must show no card.
constexpr std::int32_t StyleOne = 105;
constexpr std::int32_t StyleTwo = 111;
constexpr std::int32_t Monthly = 101;

class PopGiftPanelTest : public GiftPanelFixture<PopGiftPanel, PopGiftPanelView>
{
protected:
    void Open(std::int32_t giftId)
    {
        OpenScreen("PopGiftPanel", std::make_shared<PopGiftPanelParam>(giftId));
    }
    static int CellsShown(const GiftItem* card)
    {
        // Counts the card's visible cells only, so it can be compared with the number of reward
        // ids in the pack's row.
        int shown = 0;
        for (const RewardItem* cell : card->rewardItems)
            if (cell->GetGameObject()->ActiveInHierarchy()) ++shown;
        return shown;
    }
};

TEST_F(PopGiftPanelTest, AStyleOnePackOnItsCardIsBoughtByTapAndGrantedOncePerTransaction)
{
    Unlock();
    Open(StyleOne);
    const GiftTable& row = *Pack(StyleOne).Table;
    EXPECT_TRUE(Visible("Panel/GiftItem1"));
    EXPECT_FALSE(Visible("Panel/GiftItem2"));
    GiftItem* card = m_View->giftItem1;
    EXPECT_EQ(card->giftId, StyleOne);
    // The brackets hold the purchases left and the limit: (1/1) before buying and (0/1)
    // afterwards.
    EXPECT_EQ(card->titleTxt->Text(), "T" + std::to_string(row.Name) + "(1/1)");
    EXPECT_EQ(card->buyTxt->Text(), "$2.99");
    EXPECT_EQ(CellsShown(card), static_cast<int>(row.RewardId.size()));
    EXPECT_FALSE(Visible("Panel/GiftItem1/NoBuyMask"));

    const double gems = GemsHeld();
    Tap("Panel/GiftItem1/BuyBtn");
    ASSERT_EQ(Channel().Bought, std::vector<std::string>{row.OrderId});
    Channel().AnswerPurchase(true, "tx-pop");
    // The pack's first reward line is its gems, so its count is what the purchase must add.
    const double packGems = Pack(StyleOne).RewardInfos.at(0).Count;
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + packGems);
    EXPECT_NE(StoredRecord(GameEnum::NetType::GiftMgr).find("\"Id\":105,\"HadBuyCount\":1"),
              std::string::npos);
    // The card is not opened again, so the new title and the mask show that the purchase itself
    // redraws it.
    EXPECT_EQ(card->titleTxt->Text(), "T" + std::to_string(row.Name) + "(0/1)");
    EXPECT_TRUE(Visible("Panel/GiftItem1/NoBuyMask"));
    // Delivered again by the store: nothing more.
    Channel().Deliver(row.OrderId, "tx-pop");
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + packGems);
}

TEST_F(PopGiftPanelTest, ClosingHidesBothCardsAndTheNextOpenShowsTheOtherStyle)
{
    Unlock();
    Open(StyleOne);
    Tap("Panel/CloseButton");
    RunFrames(20);
    EXPECT_TRUE(Closed());
    // Asks for each card's own flag. Being inactive in the hierarchy could also come from a hidden
    // parent and would not prove that the card itself was hidden.
    EXPECT_FALSE(m_View->giftItem1->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(m_View->giftItem2->GetGameObject()->ActiveSelf());

    // Opens the same panel object again instead of calling OpenScreen, so anything left over from
    // the first pack would show here.
    m_Panel->Open(std::make_shared<PopGiftPanelParam>(StyleTwo), {});
    RunFrames(10);
    EXPECT_FALSE(Visible("Panel/GiftItem1"));
    EXPECT_TRUE(Visible("Panel/GiftItem2"));
    EXPECT_EQ(m_View->giftItem2->giftId, StyleTwo);

    // A plain parameter (the hub's) keeps the pack last offered.
    m_Panel->Refresh(std::make_shared<PanelParamBase>());
    EXPECT_EQ(m_Panel->giftId, StyleTwo);
    EXPECT_TRUE(Visible("Panel/GiftItem2"));
}

TEST_F(PopGiftPanelTest, APackNotOnTheGiftPageShowsNoCardAndIsLogged)
{
    Unlock();
    Open(Monthly);
    // The log line names both the page and the id, which tells a wrong id from a card that merely
    // failed to draw.
    EXPECT_TRUE(Logged("PopGiftPanel.RefreshView: the page Gift has no pack 101"));
    EXPECT_FALSE(Visible("Panel/GiftItem1"));
    EXPECT_FALSE(Visible("Panel/GiftItem2"));
    // The screen must still close by its button when it has no pack to show.
    Tap("Panel/CloseButton");
    RunFrames(20);
    EXPECT_TRUE(Closed());
}

TEST_F(PopGiftPanelTest, DisposingLetsGoOfThePacksEvent)
{
    Unlock();
    // Measured before opening, so the panel has to add exactly one listener and take exactly that
    // one away again.
    const std::size_t before = Gifts().OnChangeEvent.Count();
    Open(StyleOne);
    EXPECT_EQ(Gifts().OnChangeEvent.Count(), before + 1);
    m_Panel->Dispose();
    m_Panel.reset();
    EXPECT_EQ(Gifts().OnChangeEvent.Count(), before);
}

// A plain TEST, since comparing names needs neither a player record nor an open screen.
TEST(GiftAndMagicBookPanelNames, TheHubsNamesAreThePanelClassesAndTheirTemplates)
{
    // The hub opens these by name; the name is the class's and its view template's address.
    EXPECT_EQ(LumoFrameWork::UIManager::NameOf<PopGiftPanel>(), "PopGiftPanel");
    EXPECT_EQ(LumoFrameWork::UIManager::NameOf<MonthlyPanel>(), "MonthlyPanel");
    EXPECT_EQ(LumoFrameWork::UIManager::NameOf<FirstChargePanel>(), "FirstChargePanel");
    EXPECT_EQ(LumoFrameWork::UIManager::NameOf<MagicBookPanel>(), "MagicBookPanel");
}

} // namespace
} // namespace liveops_test

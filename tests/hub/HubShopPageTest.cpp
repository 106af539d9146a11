/*
 * Drives the hub's shop page: a carousel of three draw pools, draws paid for with gems or an ad,
 * and gem cards bought through the store channel. A press enters through TapOn, or through a
 * direct call of the page's handler where a test needs an id that no widget holds, and its effect
 * is read back from the player's data, the widget texts, the tips and the log. The helpers look up
 * tabs, widgets and item counts afresh on each call, because a press can change which pool is in
 * the centre. Time moves by raising the one-second signal by hand, and Restart is used where a
 * result must come back from the save. The last test needs no hub and checks two static text and
 * fill functions of the draw widget.
 */
#include "HubShopFixture.h"
#include "support/SignalTestPeer.h"

#include "core/events/EventManager.h"
#include "liveops/gift/ShopGemItem.h"
#include "liveops/lottery/GenerateItem.h"
#include "liveops/lottery/LotteryItem.h"
#include "liveops/lottery/ShopGenerateItem.h"
#include "engine/ui/Image.h"
#include "player/EquipmentInfo.h"
#include "player/PartnerInfo.h"
#include "player/ShopGemInfo.h"
#include "player/SkillInfo.h"
#include "tables/rows/LuckyLvTable.h"
#include "tables/rows/DiamondTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hub_test
{
namespace
{

// The helpers keep no state of their own: they read the page and the player at the moment of the
// call, so a result taken before a press is stale after it.
class HubShopPageTest : public HubShopFixture
{
protected:
    // The pool of each carousel place 0, 1, 2.
    std::vector<std::int32_t> Places()
    {
        // A place that no model claims stays -1, so a gap in the carousel fails the comparison
        // instead of passing as pool 0. The range check below keeps a ShowId outside 0 to 2 from
        // indexing past the vector.
        std::vector<std::int32_t> pools(3, -1);
        for (const auto& model : m_Shop->Models())
            if (model.ShowId >= 0 && model.ShowId < 3)
                pools[static_cast<std::size_t>(model.ShowId)] = model.Id;
        return pools;
    }
    // Matches on ShowId, not on the position in the list, so index 1 means the centre however the
    // tabs are stored. The result is null when no tab has that place.
    ShopGenerateItem* TabAt(std::int32_t showId)
    {
        for (ShopGenerateItem* tab : m_Shop->ShopGenerateItems())
            if (tab->ShowId == showId) return tab;
        return nullptr;
    }
    // The one draw widget shown.
    GenerateItem* ShownWidget()
    {
        GenerateItem* shown = nullptr;
        // The loop runs to the end after a hit so that a second visible widget is noticed. EXPECT
        // is used because gtest's ASSERT macros can't return from a function that gives back a
        // value.
        for (GenerateItem* widget : m_Shop->GenerateItems())
            if (widget->GetGameObject()->ActiveInHierarchy())
            {
                EXPECT_EQ(shown, nullptr) << "two draw widgets show";
                shown = widget;
            }
        return shown;
    }
    // Spends whatever is held before adding, so the balance ends at exactly the given number
    // whatever the earlier cases left.
    void SetGems(double gems)
    {
        User().Cost(Gems, GemsHeld());
        User().AddReward(Gems, gems, true);
    }
    // Adds up the copies of each item, not the number of different items, so drawing one item
    // twice counts as two. Callers compare two readings, which keeps anything owned beforehand out
    // of the result.
    std::int64_t Owned(std::int32_t pool)
    {
        std::int64_t total = 0;
        switch (pool)
        {
        case 0:
            for (const auto& info : User().AllEquipmentInfos)
                total += info->CurCount();
            break;
        case 1:
            for (const auto& info : User().AllPartnerInfos)
                total += info->CurCount();
            break;
        // Pool 2 lands here, and so would any other number: the caller has to pass a valid pool.
        default:
            for (const auto& info : User().AllSkillInfos)
                total += info->CurCount();
            break;
        }
        return total;
    }
    // Raises the game timer's signal directly, so 300 seconds cost 300 calls and no real waiting.
    void TickSeconds(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
            engine::SignalTestPeer::Raise(GameTimer().OneSecondTickIgnorePauseListener);
    }
};

TEST_F(HubShopPageTest, SetUpCentresTheEquipmentPoolAndShowsOnlyItsWidget)
{
    // Read by place: pool 2 on the left, pool 0 in the centre, pool 1 on the right.
    EXPECT_EQ(Places(), (std::vector<std::int32_t>{2, 0, 1}));
    EXPECT_EQ(m_Shop->SelectedPool(), 0);
    // Stops the test here when nothing shows, since the lines below dereference the widget.
    ASSERT_NE(ShownWidget(), nullptr);
    EXPECT_EQ(ShownWidget()->Type(), 0);
    ASSERT_NE(TabAt(1)->select, nullptr);
    EXPECT_TRUE(TabAt(1)->select->ActiveSelf());
    EXPECT_FALSE(TabAt(0)->select->ActiveSelf());
    // The centre tab is drawn on top.
    const engine::Transform* carousel = TabAt(1)->GetTransform()->Parent();
    EXPECT_EQ(carousel->GetChild(carousel->ChildCount() - 1), TabAt(1)->GetTransform());
    // A fresh pool: 0 of its level-1 threshold, level 1, three of three ad draws.
    GenerateItem* widget = ShownWidget();
    EXPECT_EQ(widget->lvTxt->Text(), "Lv 1");
    // The threshold comes from the pool's own row, so a change of content doesn't break the check.
    EXPECT_EQ(widget->progressTxt->Text(), "0/" + std::to_string(Pool(0).Table()->LvUpCostTimes));
    EXPECT_EQ(widget->needAdBtnTxt->Text(), "3/3");
    // The cooldown display is hidden by scaling it to zero, not by deactivating it, so the scale
    // is what has to be read.
    EXPECT_EQ(widget->adTimeBtn->GetTransform()->LocalScale().x, 0.0f);
}

TEST_F(HubShopPageTest, TappingTheRightTabTurnsThePoolsRound)
{
    // The centre tab changes nothing.
    TapOn(TabAt(1)->bg);
    EXPECT_EQ(Places(), (std::vector<std::int32_t>{2, 0, 1}));
    // Starting from {2, 0, 1}, each right press brings the next pool to the centre: 1, then 2,
    // then 0, which closes the circle.
    const std::vector<std::int32_t> centres = {1, 2, 0};
    for (const std::int32_t centre : centres)
    {
        TapOn(TabAt(2)->bg);
        EXPECT_EQ(m_Shop->SelectedPool(), centre);
        ASSERT_NE(ShownWidget(), nullptr);
        EXPECT_EQ(ShownWidget()->Type(), centre);
        EXPECT_TRUE(TabAt(1)->select->ActiveSelf());
    }
    // A left press brings the left pool to the centre.
    TapOn(TabAt(0)->bg);
    // Three right presses returned the carousel to its start, with pool 2 on the left, so one left
    // press centres pool 2.
    EXPECT_EQ(m_Shop->SelectedPool(), 2);
}

TEST_F(HubShopPageTest, CentringAPoolForTheRedirects)
{
    // Pool 0 is in the centre at first. The steps 0 to 1, 1 to 2 and 2 to 0 follow the order of
    // right presses, while the last one, 0 to 2, is a single step the other way.
    for (const std::int32_t pool : {1, 2, 0, 2})
    {
        m_Shop->CenterPool(pool);
        EXPECT_EQ(m_Shop->SelectedPool(), pool);
        EXPECT_EQ(m_Shop->GetShopGenerateDataById(pool)->ShowId, 1);
        EXPECT_EQ(ShownWidget()->Type(), pool);
    }
}

// One press with a given balance. The two gem figures are absolute balances, while items is the
// growth in owned copies.
struct DrawCase
{
    // Name of the child looked up under the widget shown, so it has to match the template.
    const char* button;
    double gemsBefore;
    bool drawn;
    double gemsAfter;
    int items;
};

TEST_F(HubShopPageTest, GemDrawsChargeAndGrantOrTipWhenShort)
{
    // Each button is tried just below its price and then with enough: 499 misses the 500 of eleven
    // draws by one, and 1600 pays 1500 for thirty-five and leaves 100. The order matters, as the
    // check after the restart expects the balance of the last case.
    const std::vector<DrawCase> cases = {
        {"GenerateBtn11", 499, false, 499, 0},
        {"GenerateBtn11", 500, true, 0, 11},
        {"GenerateBtn35", 1499, false, 1499, 0},
        {"GenerateBtn35", 1600, true, 100, 35},
    };
    for (const DrawCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.gemsBefore));
        // Balance, tips and the item count are set up again for each case, so a case can't pass on
        // what the one before it left behind.
        SetGems(c.gemsBefore);
        Tips.clear();
        const std::int64_t owned = Owned(0);
        TapOn(ShownWidget()->GetTransform()->Find(c.button));
        EXPECT_DOUBLE_EQ(GemsHeld(), c.gemsAfter);
        EXPECT_EQ(Owned(0) - owned, c.items);
        if (c.drawn)
        {
            EXPECT_EQ(Draws().LotteryRewardInfos.size(), static_cast<std::size_t>(c.items));
        }
        // A refused draw has to give exactly one tip, and a successful one none at all.
        EXPECT_EQ(Tips, c.drawn ? std::vector<std::string>{} : std::vector<std::string>{"T11065"});
    }
    // The draw was saved with the gems it cost.
    Restart();
    EXPECT_DOUBLE_EQ(GemsHeld(), 100);
}

TEST_F(HubShopPageTest, ADrawOfAPoolThatDoesNotExistSpendsNothing)
{
    // Enough for a draw of either size, so an unchanged balance can't be put down to a shortage of
    // gems.
    SetGems(5000);
    // One past the last pool, one below the first and one far outside. The handlers are called
    // directly because no widget carries these numbers.
    for (const std::int32_t pool : {3, -1, 99})
    {
        m_Shop->OnGenerateItemBtnClick(11, pool);
        m_Shop->OnGenerateItemBtnClick(35, pool);
        m_Shop->OnGenerateItemBtnAdClick(pool);
    }
    EXPECT_DOUBLE_EQ(GemsHeld(), 5000);
    EXPECT_TRUE(m_Ads.asked.empty());
    // Three pools times three calls: each refusal is logged once, the ad press included.
    EXPECT_EQ(LoggedCount("no draw pool"), 9);
}

TEST_F(HubShopPageTest, AdDrawsWaitForTheCooldownAndStopAtTheDailyLimit)
{
    GenerateItem* widget = ShownWidget();
    engine::Transform* adBtn = widget->GetTransform()->Find("AdGenerateBtn");
    // Baseline for the whole test; the later counts are running sums on top of it, not single
    // draws.
    const std::int64_t owned = Owned(0);
    TapOn(adBtn);
    EXPECT_EQ(m_Ads.asked, std::vector<std::string>{"召唤/抽装备"});
    EXPECT_EQ(Owned(0) - owned, 11);
    EXPECT_EQ(widget->needAdBtnTxt->Text(), "2/3");
    EXPECT_EQ(widget->adTimeBtn->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_EQ(widget->adTimeTxt->Text(), "剩余5分钟");

    // During the cooldown: tip 11063, no ad.
    Tips.clear();
    TapOn(adBtn);
    EXPECT_EQ(Tips, std::vector<std::string>{"T11063"});
    EXPECT_EQ(m_Ads.asked.size(), 1u);
    // The taps ran frames, so the timer ticked meanwhile: count down from where it is.
    TickSeconds(Pool(0).AdRemainTime - 61);
    EXPECT_EQ(widget->adTimeTxt->Text(), "剩余2分钟");
    TickSeconds(1);
    EXPECT_EQ(widget->adTimeTxt->Text(), "剩余1分钟");
    TickSeconds(60);
    EXPECT_EQ(Pool(0).AdRemainTime, 0);
    EXPECT_EQ(widget->adTimeBtn->GetTransform()->LocalScale().x, 0.0f);

    // A failed ad draws and counts nothing.
    m_Ads.answer = false;
    TapOn(adBtn);
    EXPECT_EQ(Owned(0) - owned, 11);
    // Only the first ad counts so far, and as the failed one starts no cooldown either, the next
    // tap can follow without a tick.
    EXPECT_EQ(Pool(0).TodayAdCount(), 1);
    m_Ads.answer = true;

    TapOn(adBtn);
    // Each ad draw gives one item more than the last: 11, then 12, then 13, which makes 36 over
    // the day.
    EXPECT_EQ(Owned(0) - owned, 11 + 12);
    TickSeconds(300);
    TapOn(adBtn);
    EXPECT_EQ(Owned(0) - owned, 11 + 12 + 13);
    // The wait has to run out here as well; otherwise the last tap would give the cooldown tip and
    // not the one for the daily limit.
    TickSeconds(300);
    Tips.clear();
    TapOn(adBtn);
    EXPECT_EQ(Tips, std::vector<std::string>{"T11064"});
    // Three ads that paid and one that failed. The taps refused by the cooldown and by the limit
    // never reach the ad gate.
    EXPECT_EQ(m_Ads.asked.size(), 4u);
    EXPECT_EQ(widget->needAdBtnTxt->Text(), "0/3");
}

TEST_F(HubShopPageTest, TheResultScreenOpensOncePerDrawMadeHere)
{
    // The fixture has no panel manager: each opening is the logged line.
    const std::string opened = "the draw's results are credited but not shown";
    SetGems(1000);
    TapOn(ShownWidget()->GetTransform()->Find("GenerateBtn11"));
    EXPECT_EQ(LoggedCount(opened), 1);
    // The daily ad reset changes the pools, but shows no old results.
    PassDayAt(FridayMidnight + Day + Hour);
    EXPECT_EQ(LoggedCount(opened), 1);
    // Another draw of the manager (the result screen's repeat) is not reopened from here.
    Draws().Lottery(0, 11);
    EXPECT_EQ(LoggedCount(opened), 1);
    // An ad draw pressed on the page opens the results just as a gem draw does, so the count rises
    // from one to two.
    TapOn(ShownWidget()->GetTransform()->Find("AdGenerateBtn"));
    EXPECT_EQ(LoggedCount(opened), 2);
}

TEST_F(HubShopPageTest, GemCardsShowTheirRowsWhileTheShopPageIsSelected)
{
    const auto& infos = User().ShopGemInfos();
    // The cards are matched to the rows by index, so the sizes have to agree before the loop. The
    // check for an empty list keeps the loop from passing without a single comparison.
    ASSERT_EQ(m_Shop->ShopGemItems().size(), infos.size());
    ASSERT_FALSE(infos.empty());
    for (std::size_t k = 0; k < infos.size(); ++k)
    {
        const DiamondTable& row = *infos[k]->Table;
        const ShopGemItem& card = *m_Shop->ShopGemItems()[k];
        EXPECT_EQ(card.rewardId, row.Id);
        EXPECT_EQ(card.titleTxt->Text(), "T" + std::to_string(row.Name));
        EXPECT_EQ(card.rewardTxt->Text(), std::to_string(row.RewardNum));
        EXPECT_EQ(card.extraRewardTxt->Text(), "+" + std::to_string(row.AddRewardNum));
        EXPECT_EQ(card.discountTxt->Text(), "T" + std::to_string(row.AddRewardDescription));
        EXPECT_EQ(card.costTxt->Text().front(), '$');
    }
    EXPECT_EQ(m_Shop->ShopGemItems()[0]->costTxt->Text(), "$0.99");

    // Another page selected: the cards are not filled.
    DropHub();
    // Set between dropping and building the hub, so that the new page finds another tab selected
    // from its first moment. The player isn't restarted, which keeps infos valid.
    m_Page = 0;
    MakeHub();
    // -1 marks a card that has not been filled.
    EXPECT_EQ(m_Shop->ShopGemItems()[0]->rewardId, -1);
    m_Page = HubShopPage::ShopPageIndex;
    // Changing the selected index alone fills nothing; the page acts on this notification.
    m_Shop->OnBottomBtnIndexIsChange();
    EXPECT_EQ(m_Shop->ShopGemItems()[0]->rewardId, infos[0]->Table->Id);
}

TEST_F(HubShopPageTest, AGemCardIsGrantedOnceEvenWhenTheStoreDeliversItTwice)
{
    ShowTab("GemTab");
    const DiamondTable& row = *User().ShopGemInfos()[0]->Table;
    const double gems = GemsHeld();
    // Declared before the connection whose lambda refers to it, so it outlives that connection at
    // the end of the test.
    std::vector<int> flown;
    engine::Connection fly = LumoFrameWork::EventManager::AddGemsEvent.Connect(
        [&flown](int count, engine::Vector3, bool) { flown.push_back(count); });
    TapOn(m_Shop->ShopGemItems()[0]);
    // The channel is asked for the row's store id. Without that request there would be no purchase
    // for the next line to answer.
    ASSERT_EQ(Channel().Bought, std::vector<std::string>{row.OrderId});
    Channel().AnswerPurchase(true, "tx-gem-1");
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + row.RewardNum + row.AddRewardNum);
    // The count sent with the flight event is checked apart from the balance, which grows by the
    // row's base and bonus amounts.
    EXPECT_EQ(flown, std::vector<int>{10});
    EXPECT_EQ(Channel().Confirmed, std::vector<std::string>{"tx-gem-1"});
    // The store delivers the same transaction again: acknowledged, nothing more.
    Channel().Deliver(row.OrderId, "tx-gem-1");
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + row.RewardNum + row.AddRewardNum);
    EXPECT_EQ(Grants(), 0);
    Restart();
    // The grant itself was saved, so the restarted player still holds it exactly once.
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + row.RewardNum + row.AddRewardNum);
}

TEST_F(HubShopPageTest, AGemPurchaseChargedBeforeAKillIsGrantedAtTheNextStart)
{
    ShowTab("GemTab");
    const DiamondTable& row = *User().ShopGemInfos()[1]->Table;
    const double gems = GemsHeld();
    TapOn(m_Shop->ShopGemItems()[1]);
    ASSERT_EQ(Channel().Bought.size(), 1u);
    // Killed before the store answered; the next run's store delivers the charged purchase
    // before the hub (and its granter) exists.
    DropHub();
    NewChannel();
    Restart();
    // With an empty granter the delivery can't be credited yet. The balance therefore has to stay
    // put until MakeHub, and the confirmation is checked only after that.
    Gate().SetGoodsGranter({});
    Channel().Deliver(row.OrderId, "tx-gem-2");
    EXPECT_DOUBLE_EQ(GemsHeld(), gems);
    MakeHub();
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + row.RewardNum + row.AddRewardNum);
    EXPECT_EQ(Channel().Confirmed, std::vector<std::string>{"tx-gem-2"});
    // The grant made at start-up still remembers its transaction, so a repeated delivery adds
    // nothing.
    Channel().Deliver(row.OrderId, "tx-gem-2");
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + row.RewardNum + row.AddRewardNum);
}

TEST_F(HubShopPageTest, AGemCardWithoutAnEntryLogsAndBuysNothing)
{
    for (const std::int32_t id : {-1, 0, 99999})
        m_Shop->OnShopGemItemClick({0, 0, 0}, id);
    EXPECT_TRUE(Channel().Bought.empty());
    EXPECT_EQ(LoggedCount("DiamondTable has no entry"), 3);
    // A card not yet filled ignores its press.
    ShopGemItem* card = m_Shop->ShopGemItems()[0];
    // Puts the card back into its unfilled state by hand, so the press has to stop at the card
    // itself.
    card->rewardId = -1;
    card->OnBtnClick();
    EXPECT_TRUE(Channel().Bought.empty());
}

TEST(GenerateItemTextTest, FillAndCooldownTexts)
{
    struct FillCase
    {
        int cur, total;
        float fill;
    };
    // 5 of 10 gives one half and 12 of 10 is capped at 1. A total of zero or less counts as full,
    // so there is no division by zero.
    for (const FillCase& c :
         std::vector<FillCase>{{0, 10, 0.0f}, {5, 10, 0.5f}, {12, 10, 1.0f}, {3, 0, 1.0f}, {3, -4, 1.0f}})
        EXPECT_FLOAT_EQ(GenerateItem::Fill(c.cur, c.total), c.fill) << c.cur << "/" << c.total;
    struct TimeCase
    {
        int seconds;
        const char* text;
    };
    // Minutes are rounded up: 61 seconds still read as two minutes, and the last second reads as
    // one, not zero.
    for (const TimeCase& c :
         std::vector<TimeCase>{{300, "剩余5分钟"}, {61, "剩余2分钟"}, {60, "剩余1分钟"}, {1, "剩余1分钟"}})
        EXPECT_EQ(GenerateItem::AdTimeText(c.seconds), c.text) << c.seconds;
}

} // namespace
} // namespace hub_test

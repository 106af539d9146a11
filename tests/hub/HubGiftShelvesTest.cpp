/*
 * Drives the hub's gift shelves on HubShopFixture and checks what the player sees and receives. A
 * test opens a tab, edits the gift manager's own pack lists in place where needed, and raises
 * OnChangeEvent to have the shelves refilled. Refills reuse cards, so a card is looked up by pack
 * id and not by an earlier pointer once the order has changed. Purchases stay open until the test
 * answers them through the shop channel, and WaitingLoader does the same for preview loads.
 */
#include "HubShopFixture.h"
#include "support/SignalTestPeer.h"

#include "core/helpers/ToolsTime.h"
#include "engine/content/TemplateAsset.h"
#include "liveops/gift/DailyOrWeekGiftItem.h"
#include "liveops/gift/GiftGroupItem.h"
#include "liveops/gift/GiftGroupItemTile.h"
#include "liveops/gift/GiftItem.h"
#include "liveops/gift/GiftItemInfo.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/GiftTable.h"
#include "tables/rules/GameHelperKeys.h"
#include "tables/rows/PlacementTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RewardItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace hub_test
{
namespace
{

// A loader whose asynchronous loads wait until the test answers them.
class WaitingLoader final : public LumoFrameWork::IResLoader
{
public:
    void UnLoadAsset(const std::string&) override {}
    // Answers the oldest load of the address with the asset (or its failure).
    bool Answer(const std::string& address, std::shared_ptr<engine::Asset> asset)
    {
        // False means that nothing is waiting for this address. True says only that a waiting load
        // was taken, even if it had no callback to run.
        auto found = m_Waiting.find(address);
        if (found == m_Waiting.end() || found->second.empty()) return false;
        // Moved out and taken off the queue before its callback runs, because the callback may ask
        // for the same address again and change the vector.
        Waiting load = std::move(found->second.front());
        found->second.erase(found->second.begin());
        // A null asset stands for a failed load and runs onFailed instead of onComplete.
        if (asset)
        {
            if (load.onComplete) load.onComplete(std::move(asset));
        }
        else if (load.onFailed)
            load.onFailed();
        return true;
    }
    // Counts loads since the loader was made, answered ones included, so a second request shows as
    // 2.
    int Asked(const std::string& address) const
    {
        const auto found = m_Asked.find(address);
        return found != m_Asked.end() ? found->second : 0;
    }

protected:
    std::shared_ptr<engine::Asset> LoadAsset(std::string_view, const LumoFrameWork::AssetKind&) override
    {
        return nullptr;
    }
    void LoadAssetAsync(std::string_view address, const LumoFrameWork::AssetKind&, AnyCompletion onComplete,
                        bool, engine::Action<> onFailed) override
    {
        ++m_Asked[std::string(address)];
        m_Waiting[std::string(address)].push_back({std::move(onComplete), std::move(onFailed)});
    }

private:
    struct Waiting
    {
        AnyCompletion onComplete;
        engine::Action<> onFailed;
    };
    std::map<std::string, std::vector<Waiting>> m_Waiting;
    std::map<std::string, int> m_Asked;
};

class HubGiftShelvesTest : public HubShopFixture
{
protected:
    void SetUp() override
    {
        HubShopFixture::SetUp();
        // A failure in the base SetUp returns only from there; without this check the steps below
        // would run on a hub that may be half made.
        if (HasFatalFailure() || IsSkipped()) return;
        Unlock();
        RunFrames(2);
    }

    // The active children of a shelf's content, top down.
    static std::vector<engine::GameObject*> ShownChildren(engine::Transform* content)
    {
        // Direct children only, in child order, which the tests compare with the order expected on
        // the shelf.
        std::vector<engine::GameObject*> shown;
        if (content == nullptr) return shown;
        for (engine::GameObject* child : content->GetGameObject()->Children())
            if (child->ActiveSelf()) shown.push_back(child);
        return shown;
    }
    // The card that shows the pack, on either shelf, or nullptr.
    template <class TCard> TCard* CardOf(engine::Transform* content, std::int32_t giftId)
    {
        // Searches below each shown child, because daily cards sit inside groups while a gift card
        // is itself a child of the content. The first match is returned when a pack is on several
        // cards.
        for (engine::GameObject* child : ShownChildren(content))
            for (TCard* card : child->GetComponentsInChildren<TCard>(false))
                if (card->giftId == giftId) return card;
        return nullptr;
    }
    // The manager's own list by reference: a test changes it in place, and the shelf follows at
    // the next OnChangeEvent.
    std::vector<GiftItemInfo*>& DailyPacks()
    {
        return Gifts().durationType2InfoDic[GameEnum::GiftDurationType::Daily];
    }
    std::vector<GiftItemInfo*>& GiftPage() { return Gifts().pageType2InfoDic[GameEnum::GiftPageType::Gift]; }
    static std::size_t CardsShown(const GiftGroupItem& group)
    {
        std::size_t shown = 0;
        // Cards without a pack stay in the group's list but are inactive, so the flag is counted
        // and not the list's size.
        for (const DailyOrWeekGiftItem* card : group.items)
            if (card->GetGameObject()->ActiveSelf()) ++shown;
        return shown;
    }
};

TEST_F(HubGiftShelvesTest, TheDailyShelfReadsDailyTitleGroupsWeeklyTitleGroups)
{
    ShowTab("DailyGiftTab");
    const std::size_t daily = Gifts().GetGiftItemInfosByType(GameEnum::GiftDurationType::Daily)->size();
    const std::size_t week = Gifts().GetGiftItemInfosByType(GameEnum::GiftDurationType::Weekendly)->size();
    // Two packs share a group, rounded up: 5 packs need (5 + 1) / 2 = 3 groups.
    ASSERT_EQ(m_Gifts->DailyItems().size(), (daily + 1) / 2);
    ASSERT_EQ(m_Gifts->WeekItems().size(), (week + 1) / 2);
    std::vector<engine::GameObject*> expected = {m_Gifts->DailyTile()->GetGameObject()};
    for (GiftGroupItem* group : m_Gifts->DailyItems())
        expected.push_back(group->GetGameObject());
    expected.push_back(m_Gifts->WeekTile()->GetGameObject());
    for (GiftGroupItem* group : m_Gifts->WeekItems())
        expected.push_back(group->GetGameObject());
    EXPECT_EQ(ShownChildren(m_Gifts->DailyAndWeekContent()), expected);
    EXPECT_EQ(CardsShown(*m_Gifts->WeekItems().back()), week % 2 == 0 ? 2u : 1u);

    // The countdowns follow the gift manager's tick.
    TickAt(FridayMidnight + 10 * Hour + 5);
    EXPECT_EQ(m_Gifts->DailyTile()->titleTxt->Text(), "每日礼包");
    EXPECT_EQ(m_Gifts->DailyTile()->resetTimeTxt->Text(),
              Tools::GetTimeHour(Gifts().DailyGiftRemainResetTime));
    // At 10:00:05 on Friday the time left to midnight is 24:00:00 - 10:00:05 = 13:59:55.
    EXPECT_EQ(m_Gifts->DailyTile()->resetTimeTxt->Text(), "13:59:55");
    EXPECT_EQ(m_Gifts->WeekTile()->titleTxt->Text(), "每周礼包");
    EXPECT_EQ(m_Gifts->WeekTile()->resetTimeTxt->Text(),
              Tools::GetTimeDayHour(Gifts().WeekGiftRemainResetTime));
}

TEST_F(HubGiftShelvesTest, EveryFillHandsOutTheGroupsThePacksNeed)
{
    ShowTab("DailyGiftTab");
    std::vector<GiftItemInfo*> start = DailyPacks();
    ASSERT_GE(start.size(), 2u);
    // More packs than at the first fill: the new groups are made, the weekly title moves down.
    DailyPacks().push_back(&Pack(105));
    DailyPacks().push_back(&Pack(111));
    DailyPacks().push_back(&Pack(112));
    engine::SignalTestPeer::Raise(Gifts().OnChangeEvent);
    // Three packs were added, plus 1 to round up: 4 at the start make 7 and need 4 groups.
    const std::size_t grown = (start.size() + 3 + 1) / 2;
    ASSERT_EQ(m_Gifts->DailyItems().size(), grown);
    const std::vector<engine::GameObject*> shown = ShownChildren(m_Gifts->DailyAndWeekContent());
    ASSERT_GT(shown.size(), grown + 1);
    // Index 0 is the daily title and 1 to grown are the daily groups, so the weekly title comes
    // next.
    EXPECT_EQ(shown[grown + 1], m_Gifts->WeekTile()->GetGameObject());
    EXPECT_NE(CardOf<DailyOrWeekGiftItem>(m_Gifts->DailyAndWeekContent(), 112), nullptr);
    // Fewer: the surplus groups go back and no card shows a pack that left.
    DailyPacks() = {start[0]};
    engine::SignalTestPeer::Raise(Gifts().OnChangeEvent);
    ASSERT_EQ(m_Gifts->DailyItems().size(), 1u);
    EXPECT_EQ(CardsShown(*m_Gifts->DailyItems()[0]), 1u);
    for (const std::int32_t gone : {105, 111, 112})
        EXPECT_EQ(CardOf<DailyOrWeekGiftItem>(m_Gifts->DailyAndWeekContent(), gone), nullptr) << gone;
    // The daily title, the one daily group left and the weekly title, then the weekly groups.
    EXPECT_EQ(ShownChildren(m_Gifts->DailyAndWeekContent()).size(),
              1u + 1u + 1u + m_Gifts->WeekItems().size());
    // Ten refills keep one reward cell per reward line.
    for (int i = 0; i < 10; ++i)
        engine::SignalTestPeer::Raise(Gifts().OnChangeEvent);
    DailyOrWeekGiftItem* card = m_Gifts->DailyItems()[0]->items[0];
    EXPECT_EQ(card->rewadItems.size(), start[0]->RewardInfos.size());
    // Counts the cells found under the card as well as those in its list, so cells left behind by
    // earlier fills would show.
    EXPECT_EQ(card->viewContent->GetGameObject()->GetComponentsInChildren<RewardItem>(false).size(),
              start[0]->RewardInfos.size());
}

TEST_F(HubGiftShelvesTest, ABoughtDailyPackShowsItsCountAndIsThereAfterRestart)
{
    ShowTab("DailyGiftTab");
    DailyOrWeekGiftItem* card = CardOf<DailyOrWeekGiftItem>(m_Gifts->DailyAndWeekContent(), 103);
    ASSERT_NE(card, nullptr);
    // The title counts purchases left, so one purchase takes it from 2/2 to 1/2.
    EXPECT_EQ(card->titleTxt->Text(), "T62103(2/2)");
    EXPECT_EQ(card->buyTxt->Text(), "$0.99");
    EXPECT_FALSE(card->noBuyMask->ActiveSelf());
    const double gems = GemsHeld();
    TapOn(card->buyBtn);
    ASSERT_EQ(Channel().Bought, std::vector<std::string>{"com.idlebattle.gift.103"});
    // The tap only opens the purchase; the reward and the new count come with this answer.
    Channel().AnswerPurchase(true, "tx-103");
    EXPECT_EQ(card->titleTxt->Text(), "T62103(1/2)");
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + 120);
    // Killed before the reward screen closed: the pack is credited and saved already.
    DropHub();
    Restart();
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + 120);
    EXPECT_EQ(Pack(103).HadBuyCount(), 1);
    // The store delivers the purchase again: nothing more.
    Channel().Deliver("com.idlebattle.gift.103", "tx-103");
    // The transaction id is the same as before, so the repeated delivery adds no second 120 gems.
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + 120);
}

TEST_F(HubGiftShelvesTest, TheFreePackIsTakenOnceThenMasked)
{
    ShowTab("DailyGiftTab");
    DailyOrWeekGiftItem* card = CardOf<DailyOrWeekGiftItem>(m_Gifts->DailyAndWeekContent(), 107);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->freeBuyBtn->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(card->buyBtn->GetGameObject()->ActiveSelf());
    const double gems = GemsHeld();
    TapOn(card->freeBuyBtn);
    // A free pack is credited at the tap, without a purchase in the shop channel.
    EXPECT_TRUE(Channel().Bought.empty());
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + 20);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_TRUE(card->noBuyMask->ActiveSelf());
    EXPECT_EQ(card->titleTxt->Text(), "T62107(0/1)");
}

TEST_F(HubGiftShelvesTest, TheGiftShelfPutsEachPackOnACardOfItsStyle)
{
    ShowTab("GiftPackTab");
    const std::vector<GiftItemInfo*>& packs =
        *Gifts().GetGiftItemInfosByPageType(GameEnum::GiftPageType::Gift);
    const std::vector<engine::GameObject*> shown = ShownChildren(m_Gifts->GiftContent());
    ASSERT_EQ(shown.size(), packs.size());
    for (std::size_t k = 0; k < packs.size(); ++k)
    {
        const GiftItem* card = shown[k]->GetComponent<GiftItem>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->giftId, packs[k]->Id());
        // rfind with position 0 can match only at the start, so this tests the name's prefix;
        // style 2 would need "GiftItem2" and may have more after it.
        EXPECT_EQ(shown[k]->Name().rfind("GiftItem" + std::to_string(packs[k]->Table->Style), 0), 0u)
            << shown[k]->Name();
        const std::string limit = std::to_string(packs[k]->Table->BuyLimit);
        EXPECT_EQ(card->titleTxt->Text(),
                  "T" + std::to_string(packs[k]->Table->Name) + "(" + limit + "/" + limit + ")");
        EXPECT_EQ(card->rq->ActiveSelf(), packs[k]->Table->IsMark);
        std::size_t cells = 0;
        // A card may hold more cells than its pack has rewards; the surplus is inactive and not
        // counted.
        for (const RewardItem* cell : card->rewardItems)
            if (cell->GetGameObject()->ActiveSelf()) ++cells;
        EXPECT_EQ(cells, packs[k]->RewardInfos.size());
    }
}

TEST_F(HubGiftShelvesTest, AHalfDayCoinPackIsPricedAtThePressAndBackToItsPlaceholderAfter)
{
    ShowTab("GiftPackTab");
    // Fixes the drop at 2.0, so the coins expected below are 2.0 * 720 = 1440 times the table's
    // rate.
    Gifts().currentWaveDropCount = [] { return 2.0; };
    // On the first card, which the shelf's viewport shows.
    std::stable_partition(GiftPage().begin(), GiftPage().end(),
                          [](const GiftItemInfo* info) { return info->Id() == 106; });
    engine::SignalTestPeer::Raise(Gifts().OnChangeEvent);
    RunFrames(2); // the list's layout
    GiftItem* card = CardOf<GiftItem>(m_Gifts->GiftContent(), 106);
    ASSERT_NE(card, nullptr);
    TapOn(card->buyBtn);
    ASSERT_EQ(Channel().Bought, std::vector<std::string>{"com.idlebattle.gift.106"});
    Channel().AnswerPurchase(true, "tx-106");
    ASSERT_EQ(Shown.size(), 1u);
    const double rate = Tables().GetTableById<PlacementTable>(102)->OutputFrequencyPercent;
    EXPECT_DOUBLE_EQ(Shown[0][0].Count, 2.0 * 720 * rate);
    // The priced amount went only to the reward shown; the pack's own entry is back at 1.
    EXPECT_DOUBLE_EQ(Pack(106).RewardInfos[0].Count, 1.0);
}

TEST_F(HubGiftShelvesTest, APreviewLandsOnTheCardThatHoldsItsPackNowAndAFailureIsAskedAgain)
{
    WaitingLoader loader;
    // The loader is swapped between dropping the hub and making it again, so that the new hub
    // loads through it.
    DropHub();
    m_Loader = &loader;
    MakeHub();
    ShowTab("GiftPackTab");
    const std::int32_t first = GiftPage().front()->GiftArtResourceTable->ResourceId;
    const std::int32_t second = GiftPage()[1]->GiftArtResourceTable->ResourceId;
    const std::string firstKey = GameHelper::GetSpineKey(GameEnum::SpineArtType::Gifts, first);
    const std::string secondKey = GameHelper::GetSpineKey(GameEnum::SpineArtType::Gifts, second);
    ASSERT_EQ(loader.Asked(firstKey), 1);
    // The shelf is refilled in another order before the previews arrive: the cards are reused.
    const std::int32_t firstPack = GiftPage().front()->Id();
    // The first pack moves to the back, so the card that asked for its preview now holds another
    // pack.
    std::reverse(GiftPage().begin(), GiftPage().end());
    engine::SignalTestPeer::Raise(Gifts().OnChangeEvent);
    EXPECT_EQ(loader.Asked(firstKey), 1) << "a preview being loaded is not asked again";
    const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>("NumberView");
    ASSERT_NE(handle.Result(), nullptr);
    ASSERT_TRUE(loader.Answer(firstKey, handle.Result()));
    handle.Release();
    engine::GameObject* preview = m_Gifts->Preview(first);
    ASSERT_NE(preview, nullptr);
    GiftItem* holder = CardOf<GiftItem>(m_Gifts->GiftContent(), firstPack);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(preview->GetTransform()->Parent(), holder->uiSpine);
    EXPECT_TRUE(preview->ActiveSelf());
    // A failed preview is forgotten, so the next fill asks again.
    ASSERT_TRUE(loader.Answer(secondKey, nullptr));
    EXPECT_FALSE(m_Gifts->PreviewLoading(second));
    engine::SignalTestPeer::Raise(Gifts().OnChangeEvent);
    // The first request and this one make two; the refill after the reversal added none while the
    // load was open.
    EXPECT_EQ(loader.Asked(secondKey), 2);
    // A card that takes a pack without that preview gives it up.
    ASSERT_EQ(GiftPage().back()->Id(), firstPack);
    // The front pack now fills both ends, so no card holds the first pack any more.
    GiftPage().back() = GiftPage().front();
    engine::SignalTestPeer::Raise(Gifts().OnChangeEvent);
    // Takes the parents into account, so it does not matter whether the preview itself or
    // something above it was hidden.
    EXPECT_FALSE(preview->ActiveInHierarchy());
}

} // namespace
} // namespace hub_test

/*
 * Drives the hub's relic, talent and trait tabs on a loaded player and checks points spent, tips,
 * red points and what is drawn. SetUp gives HubHeroTabs its two services and binds it to the view.
 * A test then usually opens the features with PassLevels, sets a point balance, presses a button
 * or raises its notification, and reads the player back. Screens do not open here, so a request
 * for one is counted from the error line it leaves.
 */
#include "HubHeroTabsFixture.h"
#include "support/SignalTestPeer.h"

#include "core/helpers/GameMathFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "hub/HubHeroTabs.h"
#include "hub/RelicSlotItem.h"
#include "hub/TraitsItem.h"
#include "player/RelicInfo.h"
#include "player/RelicItemInfo.h"
#include "player/SpInfo.h"
#include "player/TraitInfo.h"
#include "player/TraitItemInfo.h"
#include "player/UserMgr.h"
#include "tables/rows/TalentTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

class HubHeroTabsTest : public hub_test::HubSectionFixture
{
protected:
    void SetUp() override
    {
        HubSectionFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The services are assigned by hand here instead of being injected, and must be in place
        // before Bind starts the tabs.
        m_Tabs.userMgr = &User();
        m_Tabs.unLockMgr = &Unlocks();
        m_Tabs.Bind(View(), [this] { return page; });
        m_Factors = User().OnFactorChangeEvent.Connect([this] { ++factorChanges; });
    }

    void TearDown() override
    {
        // The tabs let go of the player and the view before the base fixture tears them down.
        m_Factors.Disconnect();
        m_Tabs.Dispose();
        HubSectionFixture::TearDown();
    }

    // The assertion returns only from this helper: with a null button the test is marked failed
    // but its next lines still run.
    static void Press(UIButton* button)
    {
        ASSERT_NE(button, nullptr);
        button->OnSelfClick();
    }

    int FoundRelics() const
    {
        int found = 0;
        for (const auto& group : m_User->AllRelicInfos)
            for (const auto& item : group->RelicItemInfos)
                if (!item->IsLock()) ++found;
        return found;
    }

    // The first talent node that is open with at least room levels to go.
    SpInfo* OpenNode(int room = 1) const
    {
        // The bound is inclusive: with room 4, a node at 6 of 10 levels qualifies and one at 7
        // does not. A full node never does for a room of 1 or more.
        for (const auto& node : m_User->AllSpInfos())
            if (node->UnLock && node->MaxCount() - node->CurCount() >= room) return node.get();
        return nullptr;
    }

    // The root node levelled to its maximum, which opens the nodes behind it; then the first
    // open node with room for a few levels, selected. The factor changes are counted from here.
    SpInfo* SelectRoomyNode()
    {
        SpInfo* root = OpenNode();
        if (root == nullptr) return nullptr;
        m_Tabs.OnSpInfoItemClick(root->Id());
        User().SetTalent(1.0e6);
        // Each call buys one level of the selected node, so the root has to be selected first. The
        // CanCost test ends the loop when points run out, where refused calls would otherwise
        // repeat forever.
        while (!root->IsMaxLv() && User().CanCost(root->Table->LvUpCostId, root->NextLvCost))
            m_Tabs.OnStrengthBtnSpClick(nullptr, false);
        // Four levels of room outlast the three repeats of the hold test. The points left from the
        // 1.0e6 stay with the player, and the tests pay from them.
        SpInfo* node = OpenNode(4);
        if (node != nullptr) m_Tabs.OnSpInfoItemClick(node->Id());
        tips.clear();
        factorChanges = 0;
        return node;
    }

    // Matches the panel name together with the words after it. A line about RelicItemInfoPanel is
    // not counted for RelicInfoPanel, since neither name contains the other.
    int ScreensAsked(const std::string& panel) const
    {
        return static_cast<int>(
            std::count_if(errors.begin(), errors.end(),
                          [&panel](const std::string& line)
                          { return line.find(panel + " is not opened") != std::string::npos; }));
    }

    HubHeroTabs m_Tabs;
    // Read by the tabs through the callback given to Bind, so a test changes page by assigning it
    // and then calling OnBottomBtnIndexIsChange.
    int page = HubHeroTabs::HeroPageIndex;
    int factorChanges = 0;
    engine::Connection m_Factors;
};

TEST_F(HubHeroTabsTest, TheTabsFindTheirPartsInTheHubTemplate)
{
    // No level has been passed yet, so the parts must be found while the features are still
    // locked.
    HubHeroTabsView& view = m_Tabs.View();
    EXPECT_EQ(view.relicSlotItems.size(), User().AllRelicInfos.size());
    EXPECT_NE(view.FindBtn, nullptr);
    EXPECT_NE(view.BookBtn, nullptr);
    EXPECT_NE(view.findCostTxt, nullptr);
    EXPECT_NE(view.relicTotalCostTxt, nullptr);
    EXPECT_NE(view.ResetBtn, nullptr);
    ASSERT_NE(view.StrengthBtn, nullptr);
    EXPECT_TRUE(view.StrengthBtn->IsLongPress);
    EXPECT_NE(view.spTotalTxt, nullptr);
    EXPECT_EQ(view.traitsItems.size(), static_cast<std::size_t>(TraitInfo::Max));
    EXPECT_EQ(view.geartLvItems.size(), User().TraitInfo()->GearInfos.size());
    EXPECT_NE(view.ChangeBtn, nullptr);
    EXPECT_NE(view.TraitsBookBtn, nullptr);
    EXPECT_NE(view.GearBtn, nullptr);
    EXPECT_NE(view.traitsCostTxt, nullptr);
    EXPECT_NE(view.traitsCostTotalTxt, nullptr);
}

TEST_F(HubHeroTabsTest, FindPaysTheFoundRelicsPriceAndTheRedPointNeedsMoreThanThePrice)
{
    PassLevels(118);
    const double cost = User().CurFindRelicCost;
    ASSERT_GT(cost, 0.0);
    // Points equal to the price are enough to buy but not to light the red point: at the price it
    // reports 0, at the price plus one it reports 1.
    User().SetRelicPoint(cost);
    EXPECT_EQ(Dot(HubHeroTabs::RelicRedPointKey), 0); // equal points do not light it
    Press(m_Tabs.View().FindBtn);
    EXPECT_EQ(FoundRelics(), 1);
    EXPECT_DOUBLE_EQ(User().RelicPoint(), 0.0);
    EXPECT_EQ(ScreensAsked("RelicItemInfoPanel"), 1);
    User().SetRelicPoint(User().CurFindRelicCost + 1.0);
    EXPECT_EQ(Dot(HubHeroTabs::RelicRedPointKey), 1);
    EXPECT_EQ(m_Tabs.View().relicTotalCostTxt->Text(), GameMath::GetDoubleString(User().RelicPoint(), true));

    User().SetRelicPoint(0.0);
    Press(m_Tabs.View().FindBtn);
    // The whole list is compared, so this also shows that the paid find gave no tip.
    EXPECT_EQ(tips, std::vector<std::string>{"T11058"});
    EXPECT_EQ(FoundRelics(), 1);
}

TEST_F(HubHeroTabsTest, FindWithEveryRelicFoundCostsNothing)
{
    PassLevels(118);
    const int total = User().TotalRelicCount();
    for (int i = 0; i < total; ++i)
    {
        // The price is read again each round and paid in full. As many presses as there are relics
        // must then find them all, so no press may hit one already found.
        User().SetRelicPoint(User().CurFindRelicCost);
        Press(m_Tabs.View().FindBtn);
    }
    ASSERT_EQ(FoundRelics(), total);
    const int opened = ScreensAsked("RelicItemInfoPanel");
    // With this many points, only the lack of relics to find can stop the purchase.
    User().SetRelicPoint(1.0e9);
    Press(m_Tabs.View().FindBtn);
    EXPECT_DOUBLE_EQ(User().RelicPoint(), 1.0e9);
    EXPECT_EQ(ScreensAsked("RelicItemInfoPanel"), opened);
}

TEST_F(HubHeroTabsTest, SlotsShowTheirGroupsAndALockedGroupTips)
{
    PassLevels(118);
    RelicSlotItem* first = m_Tabs.View().relicSlotItems.at(0);
    m_Tabs.OnRelicItemClick(0);
    // An index of 99 is answered like the locked group 0, with the same tip.
    m_Tabs.OnRelicItemClick(99);
    EXPECT_EQ(tips, (std::vector<std::string>{"T11062", "T11062"}));
    User().SetRelicPoint(User().CurFindRelicCost);
    Press(m_Tabs.View().FindBtn);
    // The first find is of group 0 on this content.
    ASSERT_FALSE(User().AllRelicInfos.at(0)->IsLock);
    EXPECT_EQ(first->id, 0);
    EXPECT_FALSE(first->mask->GetGameObject()->ActiveSelf());
    EXPECT_EQ(first->lvTxt->Text(), "Lv0");
    tips.clear();
    m_Tabs.OnRelicItemClick(0);
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(ScreensAsked("RelicInfoPanel"), 1);
}

TEST_F(HubHeroTabsTest, TheRefreshersWaitForTheHeroPage)
{
    PassLevels(118);
    // Any value other than HeroPageIndex will do. The find itself still goes through; only the
    // redraw is held back until the page change below.
    page = -1;
    User().SetRelicPoint(User().CurFindRelicCost);
    Press(m_Tabs.View().FindBtn);
    RelicSlotItem* first = m_Tabs.View().relicSlotItems.at(0);
    EXPECT_TRUE(first->mask->GetGameObject()->ActiveSelf()); // not redrawn off the hero page
    page = HubHeroTabs::HeroPageIndex;
    m_Tabs.OnBottomBtnIndexIsChange();
    EXPECT_FALSE(first->mask->GetGameObject()->ActiveSelf());
}

// The notifications come as the button sends them: repeats while held, then the release (still
// pressing, its repeats executed) and, in the same frame, the click that follows it.
TEST_F(HubHeroTabsTest, AHoldBuysALevelPerRepeatAndItsReleaseRaisesTheFactorChangeOnce)
{
    PassLevels(118);
    SpInfo* node = SelectRoomyNode();
    ASSERT_NE(node, nullptr);
    const int start = node->CurCount();
    UIButton* btn = m_Tabs.View().StrengthBtn;
    for (int i = 0; i < 3; ++i)
        engine::SignalTestPeer::Raise(btn->OnClickRefreshDataNotify, btn, true);
    EXPECT_EQ(node->CurCount(), start + 3);
    EXPECT_EQ(factorChanges, 0);
    // Nothing left to pay with: the release buys nothing anyway.
    User().SetTalent(0.0);
    // The notifications are raised directly, past the button's own input handling, so the flags it
    // would hold at release are set by hand.
    btn->pressing = true;
    btn->pressingExecuted = true;
    engine::SignalTestPeer::Raise(btn->OnClickRefreshDataNotify, btn, false);
    btn->pressing = false;
    btn->pressingExecuted = false;
    engine::SignalTestPeer::Raise(btn->OnClickRefreshDataNotify, btn, false);
    // A purchase tried without points would leave a tip, so the empty list shows that neither the
    // release nor the click after it tried one.
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(node->CurCount(), start + 3);
    EXPECT_EQ(factorChanges, 1);
}

TEST_F(HubHeroTabsTest, ATapBuysALevelWithItsFactorChangeAndARefusedTapOnlyTips)
{
    PassLevels(118);
    SpInfo* node = SelectRoomyNode();
    ASSERT_NE(node, nullptr);
    const int start = node->CurCount();
    UIButton* btn = m_Tabs.View().StrengthBtn;
    // A tap sends the same false as the release of a hold. Here the pressing flags are off, so it
    // buys a level and raises the factor change at once.
    engine::SignalTestPeer::Raise(btn->OnClickRefreshDataNotify, btn, false);
    EXPECT_EQ(node->CurCount(), start + 1);
    EXPECT_EQ(factorChanges, 1);
    User().SetTalent(0.0);
    engine::SignalTestPeer::Raise(btn->OnClickRefreshDataNotify, btn, false);
    EXPECT_EQ(tips, std::vector<std::string>{"T11058"});
    EXPECT_EQ(node->CurCount(), start + 1);
    EXPECT_EQ(factorChanges, 1);
}

TEST_F(HubHeroTabsTest, LevelUpTipsALockedOrMaxedNode)
{
    PassLevels(118);
    const auto& nodes = User().AllSpInfos();
    const auto locked =
        std::find_if(nodes.begin(), nodes.end(), [](const auto& node) { return !node->UnLock; });
    ASSERT_NE(locked, nodes.end());
    // Points are plentiful, so being locked is the only reason left to refuse. The tips differ by
    // reason: T11060 for a locked node, T11059 for a full one, T11058 for too few points.
    User().SetTalent(1.0e9);
    m_Tabs.OnSpInfoItemClick((*locked)->Id());
    m_Tabs.OnStrengthBtnSpClick(nullptr, false);
    EXPECT_EQ(tips, std::vector<std::string>{"T11060"});
    SpInfo* node = OpenNode();
    ASSERT_NE(node, nullptr);
    m_Tabs.OnSpInfoItemClick(node->Id());
    // The cap keeps the test from hanging if purchases stop working; the assertion after the loop
    // then reports it.
    for (int i = 0; i < 10000 && !node->IsMaxLv(); ++i)
        m_Tabs.OnStrengthBtnSpClick(nullptr, false);
    ASSERT_TRUE(node->IsMaxLv());
    tips.clear();
    m_Tabs.OnStrengthBtnSpClick(nullptr, false);
    EXPECT_EQ(tips, std::vector<std::string>{"T11059"});
}

TEST_F(HubHeroTabsTest, ResetWithNothingToRefundTipsAndSpendsNothing)
{
    PassLevels(118);
    User().SetTalent(1.0e6);
    // No talent level has been bought, so there is nothing to give back and the balance must stay
    // as it was.
    Press(m_Tabs.View().ResetBtn);
    EXPECT_EQ(tips, std::vector<std::string>{"T11061"});
    EXPECT_DOUBLE_EQ(User().Talent(), 1.0e6);
}

TEST_F(HubHeroTabsTest, TheSpRedPointLightsFromFivePointsOnceTalentsAreOpen)
{
    // Nine points are above the threshold, so only the lock keeps the point dark. It is still
    // reported, as 0 and not the -1 of an unknown key.
    User().SetTalent(9.0);
    EXPECT_EQ(Dot(HubHeroTabs::SpRedPointKey), 0); // locked
    PassLevels(118);
    // This threshold is inclusive, unlike the relic one: 4 points report 0 and 5 report 1.
    User().SetTalent(4.0);
    EXPECT_EQ(Dot(HubHeroTabs::SpRedPointKey), 0);
    EXPECT_EQ(m_Tabs.View().spTotalTxt->Text(), "4");
    User().SetTalent(5.0);
    EXPECT_EQ(Dot(HubHeroTabs::SpRedPointKey), 1);
}

TEST_F(HubHeroTabsTest, TraitsLockByTapAndRerollOnlyTheUnlockedOnes)
{
    PassLevels(118);
    TraitInfo& traits = *User().TraitInfo();
    ASSERT_EQ(traits.Infos.size(), static_cast<std::size_t>(TraitInfo::Max));
    TraitsItem* first = m_Tabs.View().traitsItems.at(0);
    const int lockedUid = traits.Infos[0]->UId();
    EXPECT_EQ(first->id, lockedUid);
    Press(first->btn);
    EXPECT_TRUE(traits.Infos[0]->IsLock());
    EXPECT_TRUE(first->lockImage->GetGameObject()->ActiveSelf());
    // Read after the lock is set, so it is the price this reroll will charge. Paying it in full
    // must leave 0.
    User().SetAtr(traits.CurExchangeCost);
    const double cost = traits.CurExchangeCost;
    std::vector<int> before;
    for (const auto& trait : traits.Infos)
        before.push_back(trait->UId());
    Press(m_Tabs.View().ChangeBtn);
    EXPECT_DOUBLE_EQ(User().Atr(), 0.0);
    EXPECT_EQ(traits.Infos[0]->UId(), lockedUid);
    // Starts at 1 because trait 0 is locked and must keep its id, while each of the others has to
    // differ from the one it had.
    for (std::size_t k = 1; k < traits.Infos.size(); ++k)
        EXPECT_NE(traits.Infos[k]->UId(), before[k]);
    // With a price of 0 the empty balance above would prove nothing.
    EXPECT_GT(cost, 0.0);
}

TEST_F(HubHeroTabsTest, RerollWithEveryTraitLockedTipsAndSpendsNothing)
{
    PassLevels(118);
    TraitInfo& traits = *User().TraitInfo();
    for (TraitsItem* item : m_Tabs.View().traitsItems)
        Press(item->btn);
    ASSERT_FALSE(traits.CanExchange());
    User().SetAtr(1.0e6);
    Press(m_Tabs.View().ChangeBtn);
    EXPECT_EQ(tips, std::vector<std::string>{"T11057"});
    EXPECT_DOUBLE_EQ(User().Atr(), 1.0e6);
    // One trait is open again but there are no points, so the refusal now has to be about the
    // price. The earlier T11057 is still in the list, hence the look at its last entry.
    User().SetAtr(0.0);
    Press(m_Tabs.View().traitsItems[0]->btn); // one open again
    Press(m_Tabs.View().ChangeBtn);
    EXPECT_EQ(tips.back(), "T11058");
}

} // namespace

/*
 * Drives the hub's hero page in a booted game through taps and broadcast events, then compares
 * what its widgets hold with the player's data in UserMgr. The fixture's small lookups fetch the
 * page, the user data and a slot widget afresh on each call, so no widget pointer is kept between
 * tests. The page fills its rows and slots when it is shown, so tests that read them first choose
 * it by a menu tap or a redirect. Other checks change the data behind the page, such as the battle
 * hero or an equipped piece, and look at which changes reach the widgets and when.
 */
#include "HubFixture.h"

#include "core/events/EventManager.h"
#include "hub/HubHeroPage.h"
#include "hub/pages/HeroFactorView.h"
#include "hub/pages/HubItemPageData.h"
#include "player/AttributionBase.h"
#include "player/EquipmentInfo.h"
#include "player/EquipmentSlotInfo.h"
#include "player/HeroInfo.h"
#include "player/SkillInfo.h"
#include "player/UserMgr.h"
#include "screens/equipment/EquipmentPanel.h"
#include "screens/herochange/HeroChangePanel.h"
#include "screens/items/EquipmentSlotItem.h"
#include "screens/items/PlayerAttriItem.h"
#include "screens/items/PlayerFactor01Item.h"
#include "support/SignalTestPeer.h"
#include "support/LogCapture.h"
#include "tables/FixedRows.h"
#include "tables/rules/GameHelperKeys.h"
#include "ui/redpoint/RedPointSystemMgr.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>

namespace
{

using LumoFrameWork::EventManager;

constexpr const char* HeroBtn = "Panel/Bottom/ScrollViewMemuBtnGroup/HeroBtn";
constexpr const char* ChapterBtn = "Panel/Bottom/ScrollViewMemuBtnGroup/ChapterBtn";
// Held as a std::string, unlike the two paths above, so that the tests can append child paths to
// it with +.
const std::string Tab = HubHeroPage::FactorTabPath;

class HubHeroPageTest : public hub_test::HubFixture
{
protected:
    HubHeroPage* Page() { return Hub()->Section<HubHeroPage>(); }
    UserMgr* User() { return Get<UserMgr>(); }

    // Matches on the widget's slot id, not on its position, and returns null when none fits.
    // Callers that use the result at once rely on the page having a widget for that id.
    EquipmentSlotItem* Slot(int slotId)
    {
        for (EquipmentSlotItem* slot : Page()->EquipmentSlotItems())
            if (slot->SlotId == slotId) return slot;
        return nullptr;
    }

    // A second owned hero, other than the battle hero.
    HeroInfo* AnotherOwnedHero()
    {
        // Not a pure lookup: the first hero in the list that is not the battle hero is unlocked on
        // the way, which changes the player's data. Null means the list holds no other hero.
        for (const auto& hero : User()->AllHeros)
            if (hero.get() != User()->CurHeroInfo()) return User()->UnLockHero(hero->Id());
        return nullptr;
    }
};

TEST_F(HubHeroPageTest, TheBottomMenuFillsFactorsAndSlotsOnlyOnceTheHeroPageIsShown)
{
    HubHeroPage* page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->EquipmentSlotItems().size(), 3u);
    ASSERT_NE(page->FactorView(), nullptr);
    // Read before any tap, so the rows counted later must come from showing the page and not from
    // the boot.
    EXPECT_EQ(page->FactorView()->ShownFactorRows(), 0) << "nothing is filled before the page is chosen";

    TapOn(HeroBtn);

    ASSERT_EQ(HubView()->CurBottomBtnIndexIsPressing(), HubHeroPage::PageIndex);
    const auto factors = HubItemPageData::GetPlayerFactors(*User());
    // Must stop the test on a mismatch, because the loop below reads the shown rows by each
    // factor's index and needs as many rows as factors.
    ASSERT_EQ(page->FactorView()->ShownFactorRows(), static_cast<int>(factors.size()));
    for (std::size_t i = 0; i < factors.size(); ++i)
    {
        PlayerAttriItem* row = page->FactorView()->ShownRows()[i].Get();
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->GetGameObject()->ActiveInHierarchy());
        EXPECT_EQ(row->desTxt->Text(), factors[i]->Name());
        EXPECT_EQ(row->valueTxt->Text(), factors[i]->ShowNowFactorStr());
    }
    // The list style shows first; the style button swaps the two.
    EXPECT_TRUE(HubPart(Tab + "/Factor/Factor02")->ActiveSelf());
    EXPECT_FALSE(HubPart(Tab + "/Factor/Factor01")->ActiveSelf());
    // Both styles are checked before and after this tap, so a button that showed one without
    // hiding the other would fail.
    TapOn(Tab + "/ChangeRoleFactorStyleBtn");
    EXPECT_TRUE(HubPart(Tab + "/Factor/Factor01")->ActiveSelf());
    EXPECT_FALSE(HubPart(Tab + "/Factor/Factor02")->ActiveSelf());

    for (const auto& slot : User()->AllEquipmentSlotInfos)
        EXPECT_EQ(Slot(slot->Id())->EquipInfoId, slot->EquipInfoId()) << "slot " << slot->Id();
}

TEST_F(HubHeroPageTest, ARedirectToTheHeroPageRefreshesItAndAnEmptyFactorListClearsItsRows)
{
    EventManager::UIRedirectEvent.BroadCastEvent(10);
    RunFrames(30);
    ASSERT_EQ(HubView()->CurBottomBtnIndexIsPressing(), HubHeroPage::PageIndex);
    HeroFactorView* view = Page()->FactorView();
    ASSERT_EQ(view->ShownFactorRows(), static_cast<int>(HubItemPageData::GetPlayerFactors(*User()).size()));
    // With no rows at the start, the loop at the end would check nothing and the test would pass
    // emptily.
    ASSERT_GT(view->ShownFactorRows(), 0) << "a new player already has attribute bonuses to list";
    // Copied by value before the clearing call, so the handles still lead to the earlier row
    // widgets once the view's own list has changed.
    const std::vector<engine::Handle<PlayerAttriItem>> rows = view->ShownRows();

    view->RefreshPlayerFactors02({});

    EXPECT_EQ(view->ShownFactorRows(), 0);
    for (const auto& row : rows)
        EXPECT_FALSE(row->GetGameObject()->ActiveSelf()) << "a row of the earlier list stays shown";
}

TEST_F(HubHeroPageTest, TheOwnFactorsFollowTheBattleHeroAcrossAHeroChange)
{
    TapOn(HeroBtn);
    HeroInfo* first = User()->CurHeroInfo();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Page()->FollowedHero(), first);
    // Taken while the page follows the first hero, so it includes the page's handler. The later
    // check asks only for fewer handlers, not for zero, which leaves room for other listeners.
    const std::size_t firstHandlers = first->OnChangedEvent.Count();
    HeroInfo* second = AnotherOwnedHero();
    ASSERT_NE(second, nullptr);

    User()->ChangeCurRole(second);
    RunFrames(2);

    ASSERT_EQ(User()->CurHeroInfo(), second);
    EXPECT_EQ(Page()->FollowedHero(), second);
    EXPECT_LT(first->OnChangedEvent.Count(), firstHandlers) << "the old hero's handler is released";
    auto* block = HubComponent<PlayerFactor01Item>(Tab + "/Factor/Factor01");
    ASSERT_NE(block, nullptr);
    ASSERT_NE(block->selfSkillNameTxt, nullptr);
    ASSERT_NE(second->SelfSkillInfo, nullptr);
    EXPECT_EQ(block->selfSkillNameTxt->Text(), second->SelfSkillInfo->Name);

    // A change of the old hero no longer redraws the block; one of the new hero does.
    block->selfSkillNameTxt->SetText("stale");
    // The peer raises the signal directly and no hero data changes, so the marker text can give
    // way only if a connected handler redraws the block.
    engine::SignalTestPeer::Raise(first->OnChangedEvent, first);
    EXPECT_EQ(block->selfSkillNameTxt->Text(), "stale");
    engine::SignalTestPeer::Raise(second->OnChangedEvent, second);
    EXPECT_EQ(block->selfSkillNameTxt->Text(), second->SelfSkillInfo->Name);
}

TEST_F(HubHeroPageTest, EverySlotPressAsksForTheEquipmentScreenAndTheHeroButtonForTheHeroScreen)
{
    TapOn(HeroBtn);
    // Starts after the page is open, so the error check below covers the slot tap and not the
    // opening of the page.
    testing_support::LogCapture log;
    EquipmentSlotItem* slot = Slot(0);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->clickBtn, nullptr);

    TapOn(slot->clickBtn->GetGameObject());
    EquipmentPanel* equipment = UI()->GetPanel<EquipmentPanel>();
    ASSERT_NE(equipment, nullptr) << "the slot opens the equipment screen";
    EXPECT_TRUE(UI()->IsOpen(equipment));
    EXPECT_FALSE(log.HasError("EquipmentPanel"));
    // The equipment screen is closed and given frames to go, so that it cannot take the tap meant
    // for the hero button.
    UI()->ClearPanel();
    RunFrames(30);

    TapOn(Tab + "/ChangeRoleBtn");
    HeroChangePanel* heroes = UI()->GetPanel<HeroChangePanel>();
    ASSERT_NE(heroes, nullptr) << "the hero button opens the hero change screen";
    EXPECT_TRUE(UI()->IsOpen(heroes));
}

TEST_F(HubHeroPageTest, EveryEquipmentHasItsBetterRedPointNode)
{
    auto* redPoints = Get<RedPointSystemMgr>();
    ASSERT_NE(redPoints, nullptr);
    // An empty list would let the loop pass without looking up a single key.
    ASSERT_FALSE(User()->AllEquipmentInfos.empty());
    for (const auto& info : User()->AllEquipmentInfos)
        EXPECT_NE(redPoints->FindNode(GameHelper::GetEquipmentRedSysKey(
                      info->Id, static_cast<GameEnum::AttType>(info->FactorAttType))),
                  nullptr)
            << info->Id;
}

TEST_F(HubHeroPageTest, SlotChangesRedrawOnlyWhileTheHeroPageIsShown)
{
    // Leaves the hero page first, so the equipping below happens while another page is shown.
    TapOn(ChapterBtn);
    EquipmentInfo* piece = User()->AllEquipmentInfos.front().get();
    User()->AddEquipment(piece->Id, 1, true);
    // The loop has no break, so the last open slot is the one kept: with slots 0 and 1 open, the
    // target would be 1.
    EquipmentSlotInfo* target = nullptr;
    for (const auto& slot : User()->AllEquipmentSlotInfos)
        if (slot->IsUnLock()) target = slot.get();
    ASSERT_NE(target, nullptr) << "a new player has an open equipment slot";
    const int shownBefore = Slot(target->Id())->EquipInfoId;
    // The equip call takes only a slot id, so the piece to put there has to be chosen beforehand.
    piece->Select(true);
    User()->EquipEquipmentToSlot(target->Id());
    ASSERT_EQ(target->EquipInfoId(), piece->Id);
    EXPECT_EQ(Slot(target->Id())->EquipInfoId, shownBefore) << "another page is shown";

    TapOn(HeroBtn);
    EXPECT_EQ(Slot(target->Id())->EquipInfoId, piece->Id);
}

} // namespace

/*
 * Drives the hub's skill tab and partner page mostly through taps, and checks the outcome both in
 * the player's records and in the widgets drawn from them. A test first gives UserMgr the items
 * and open slots it needs, then brings the page up by a redirect or a button tap, and finds cells
 * and slot widgets by id. The cases cover equipping and taking out, the wait for a slot when none
 * is free, refusals, strengthening, redirects and a grid refreshed before it starts. Order
 * matters: frames have to run after a page change before its cells are looked up.
 */
#include "HubFixture.h"
#include "support/SignalTestPeer.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "engine/ui/Image.h"
#include "hub/HubSkillPartnerPages.h"
#include "hub/pages/CommonAdapterView.h"
#include "hub/pages/HubItemPageData.h"
#include "player/EquipBaseInfo.h"
#include "player/EquipBaseSlotInfo.h"
#include "player/records/NetBaseEquipSlotData.h"
#include "player/UserMgr.h"
#include "screens/items/EquipmentSlotItem.h"
#include "screens/items/WillReplaceOtherInfoItem.h"
#include "ui/panels/TemplateCopy.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

#include <string>
#include <vector>

namespace
{

using LumoFrameWork::EventManager;
using Holder = BasicSkillItemGridAdapter::MyGridItemViewsHolder;

constexpr const char* PartnerBtn = "Panel/Bottom/ScrollViewMemuBtnGroup/PartnerBtn";
// The hero page's skill tab.
constexpr int SkillTabRedirect = 10;

class HubSkillPartnerPagesTest : public hub_test::HubFixture
{
protected:
    HubSkillPartnerPages* Pages() { return Hub()->Section<HubSkillPartnerPages>(); }
    UserMgr* User() { return Get<UserMgr>(); }

    void ShowSkills()
    {
        EventManager::UIRedirectEvent.BroadCastEvent(SkillTabRedirect);
        // The frames let the tab open and its grid lay out its cells; Cell() reads only cells that
        // are already visible.
        RunFrames(40);
    }

    // Owns count copies of the skill and opens the first `open` skill slots.
    EquipBaseInfo* OwnSkill(std::size_t index, int count = 1)
    {
        // The list keeps ownership and the caller gets a borrowed pointer. at() throws on a bad
        // index instead of reading past the end.
        EquipBaseInfo* skill = User()->AllSkillInfos.at(index).get();
        User()->AddSkill(skill->Id, count, true);
        return skill;
    }
    void OpenSkillSlots(std::size_t open)
    {
        // Slots open from the front of the list: open = 1 touches index 0 only, and later slots
        // stay as they were.
        for (std::size_t i = 0; i < open; ++i)
            User()->AllSkillSlotInfos.at(i)->UnLockByOpenRow();
        // Raised by hand once, after the loop, so listeners read the slots when all of them are
        // already open.
        engine::SignalTestPeer::Raise(User()->OnSkillSlotInfoChangeEvent);
    }

    // The visible cell of the grid showing that item id.
    static Holder* Cell(CommonAdapterView* view, std::int32_t id)
    {
        auto* grid = view->commonViewAdapter;
        for (int i = 0; i < grid->GetNumVisibleCells(); ++i)
        {
            // The visible position i is not the item's index: in a scrolled grid, cell 0 may show
            // item 8. The holder's own ItemIndex() therefore picks the model, and Has() guards
            // against an index the data doesn't hold.
            auto* holder = dynamic_cast<Holder*>(grid->GetCellViewsHolder(i));
            if (holder == nullptr) continue;
            auto model = grid->Data() != nullptr && grid->Data()->Has(holder->ItemIndex())
                             ? (*grid->Data())[holder->ItemIndex()]
                             : nullptr;
            if (model != nullptr && model->id == id) return holder;
        }
        // Null also covers an owned item whose cell is scrolled out of view, not just an unknown
        // id.
        return nullptr;
    }
    static EquipmentSlotItem* SlotWidget(CommonAdapterView* view, int slotId)
    {
        // Matches on SlotId, so the order of the widgets in the list doesn't matter.
        for (EquipmentSlotItem* slot : view->commonSlotItems)
            if (slot->SlotId == slotId) return slot;
        return nullptr;
    }
    void TapSlot(CommonAdapterView* view, int slotId)
    {
        EquipmentSlotItem* slot = SlotWidget(view, slotId);
        // A failed ASSERT returns from this helper only. The tap is skipped, but the calling test
        // carries on to its own checks.
        ASSERT_NE(slot, nullptr);
        ASSERT_NE(slot->clickBtn, nullptr);
        TapOn(slot->clickBtn->GetGameObject());
    }
    static int SlotsHolding(const UserMgr::ItemSlotList& slots, std::int32_t id)
    {
        // A count rather than a yes or no, so that an item sitting in two slots shows up as 2.
        int count = 0;
        for (const auto& slot : slots)
            count += slot->EquipInfoId() == id ? 1 : 0;
        return count;
    }
};

TEST_F(HubSkillPartnerPagesTest, TheUpButtonEquipsIntoTheFreeSlotAndTheDownButtonTakesItOut)
{
    OpenSkillSlots(1);
    EquipBaseInfo* skill = OwnSkill(0);
    ShowSkills();
    CommonAdapterView* view = Pages()->SkillAdapterView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->commonViewAdapter, nullptr);
    Holder* cell = Cell(view, skill->Id);
    ASSERT_NE(cell, nullptr) << "the first skill's card is on screen";
    ASSERT_TRUE(cell->upBtn->GetGameObject()->ActiveSelf());

    TapOn(cell->upBtn->GetGameObject());

    ASSERT_TRUE(skill->IsEquiped());
    EXPECT_EQ(User()->AllSkillSlotInfos[0]->EquipInfoId(), skill->Id);
    EXPECT_EQ(SlotWidget(view, 0)->EquipInfoId, skill->Id) << "the slot widget shows the skill";
    // The cell is looked up afresh because the equip may refresh the grid and give the item
    // another holder.
    cell = Cell(view, skill->Id);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->downBtn->GetGameObject()->ActiveSelf());

    TapOn(cell->downBtn->GetGameObject());

    EXPECT_FALSE(skill->IsEquiped());
    // An id of 0 marks a slot as empty, in the record and in the widget alike.
    EXPECT_EQ(User()->AllSkillSlotInfos[0]->EquipInfoId(), 0);
    EXPECT_EQ(SlotWidget(view, 0)->EquipInfoId, 0);
}

TEST_F(HubSkillPartnerPagesTest, WithEveryOpenSlotFullTheUpButtonWaitsForTheSlotThePlayerPresses)
{
    OpenSkillSlots(1);
    EquipBaseInfo* first = OwnSkill(0);
    EquipBaseInfo* second = OwnSkill(1);
    // Fills the one slot opened above, so the tap on the second skill's up button finds no free
    // slot.
    User()->EquipSkillToSlot(User()->AllSkillSlotInfos, first, true);
    ShowSkills();
    CommonAdapterView* view = Pages()->SkillAdapterView();
    Holder* cell = Cell(view, second->Id);
    ASSERT_NE(cell, nullptr);

    TapOn(cell->upBtn->GetGameObject());

    // The tap equips nothing yet: the view remembers the item, hides the grid behind that item's
    // card and puts arrows on the slots that may be pressed.
    ASSERT_EQ(view->WillReplaceOtherCommonInfo(), second);
    EXPECT_TRUE(view->willReplaceOtherCommonItem->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(view->commonViewAdapter->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(SlotWidget(view, 0)->arrowTrans->ActiveSelf());
    EXPECT_FALSE(SlotWidget(view, 5)->arrowTrans->ActiveSelf()) << "a locked slot shows no arrow";

    TapSlot(view, 0);

    // Pressing the slot swaps the items: the second skill goes in, the first comes out, and the
    // view drops the wait and shows the grid again.
    EXPECT_EQ(User()->AllSkillSlotInfos[0]->EquipInfoId(), second->Id);
    EXPECT_TRUE(second->IsEquiped());
    EXPECT_FALSE(first->IsEquiped());
    EXPECT_EQ(view->WillReplaceOtherCommonInfo(), nullptr);
    EXPECT_TRUE(view->commonViewAdapter->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(view->willReplaceOtherCommonItem->GetGameObject()->ActiveSelf());
}

TEST_F(HubSkillPartnerPagesTest, AWaitOutlivedByAnEquipElsewhereEndsWithoutPuttingTheItemInTwoSlots)
{
    OpenSkillSlots(1);
    EquipBaseInfo* first = OwnSkill(0);
    EquipBaseInfo* second = OwnSkill(1);
    User()->EquipSkillToSlot(User()->AllSkillSlotInfos, first, true);
    ShowSkills();
    CommonAdapterView* view = Pages()->SkillAdapterView();
    TapOn(Cell(view, second->Id)->upBtn->GetGameObject());
    ASSERT_EQ(view->WillReplaceOtherCommonInfo(), second);
    // The player leaves the page; meanwhile another slot opens and the waiting skill goes into
    // it from elsewhere.
    OpenEveryOverlay();
    TapOn(PartnerBtn);
    ASSERT_EQ(HubView()->CurBottomBtnIndexIsPressing(), HubSkillPartnerPages::PartnerPageIndex);
    User()->AllSkillSlotInfos[1]->UnLockByOpenRow();
    // Slot 0 still holds the first skill, so this equip lands in the newly opened slot 1, as the
    // next line confirms.
    User()->EquipSkillToSlot(User()->AllSkillSlotInfos, second, true);
    ASSERT_EQ(User()->AllSkillSlotInfos[1]->EquipInfoId(), second->Id);
    ShowSkills();
    ASSERT_EQ(view->WillReplaceOtherCommonInfo(), second) << "leaving the page keeps the wait";

    // If the view still honoured the old wait, this tap would push the first skill out of slot 0
    // and leave the second in slots 0 and 1 at once.
    TapSlot(view, 0);

    EXPECT_EQ(User()->AllSkillSlotInfos[0]->EquipInfoId(), first->Id);
    EXPECT_TRUE(first->IsEquiped());
    EXPECT_EQ(SlotsHolding(User()->AllSkillSlotInfos, second->Id), 1);
    EXPECT_EQ(view->WillReplaceOtherCommonInfo(), nullptr) << "the stale wait ended";
}

TEST_F(HubSkillPartnerPagesTest, TheUpHandlerRefusesAnUnownedOrEquippedItem)
{
    // Two slots are open so that a repeated equip would have room. A count of 1 below then shows a
    // refusal, not a lack of space.
    OpenSkillSlots(2);
    EquipBaseInfo* owned = OwnSkill(0);
    EquipBaseInfo* unowned = User()->AllSkillInfos.at(2).get();
    ASSERT_FALSE(unowned->Unlock());
    // The models follow the order of the infos, so index 0 is the owned skill and index 2 the
    // unowned one.
    const auto models = HubItemPageData::GetMyGridItemModelsByInfos(User()->AllSkillInfos);

    // The handler is called directly, which tests its own check without relying on what the card's
    // buttons offer.
    Pages()->OnSkillItemUpClick(models.at(2));
    EXPECT_FALSE(unowned->IsEquiped());
    EXPECT_EQ(SlotsHolding(User()->AllSkillSlotInfos, unowned->Id), 0);

    Pages()->OnSkillItemUpClick(models.at(0));
    Pages()->OnSkillItemUpClick(models.at(0)); // a stale card of the equipped skill
    EXPECT_EQ(SlotsHolding(User()->AllSkillSlotInfos, owned->Id), 1);

    // Nor may an unowned item wait for a slot.
    EventManager::WillReplaceCommonSlotInfo.BroadCastEvent(unowned);
    EXPECT_EQ(Pages()->SkillAdapterView()->WillReplaceOtherCommonInfo(), nullptr);
}

TEST_F(HubSkillPartnerPagesTest, WithNoOpenSlotTheUpButtonTipsAndChangesNothing)
{
    EquipBaseInfo* skill = OwnSkill(0);
    std::vector<std::string> tips;
    engine::Connection tip =
        EventManager::TipEvent.Connect([&tips](std::string text) { tips.push_back(text); });
    // Every skill slot closed again (a new player may have the first open).
    for (const auto& slot : User()->AllSkillSlotInfos)
        slot->Record().IsUnLock = false;
    // Guards the setup: with a slot open, the tap below would equip the skill and give no reason
    // for a tip.
    ASSERT_FALSE(User()->HaveUnLockSkillSlot());
    ShowSkills();

    TapOn(Cell(Pages()->SkillAdapterView(), skill->Id)->upBtn->GetGameObject());

    EXPECT_FALSE(skill->IsEquiped());
    ASSERT_FALSE(tips.empty());
    // Only the last tip is compared, since others may have been recorded before the tap.
    EXPECT_EQ(tips.back(),
              LocalizationExtensions::GetLocalizedString(HubSkillPartnerPages::NoSkillSlotTipId));
}

TEST_F(HubSkillPartnerPagesTest, StrengthenAllLevelsEverySkillItsCopiesPayFor)
{
    EquipBaseInfo* skill = OwnSkill(0, 40);
    const std::int32_t before = skill->Lv();
    ShowSkills();
    Holder* cell = Cell(Pages()->SkillAdapterView(), skill->Id);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->canLvUp->GetGameObject()->ActiveSelf());

    TapOn(std::string(HubSkillPartnerPages::SkillTabPath) + "/StrengthBtn");

    // The exact gain depends on the level costs and on how many levels 40 copies pay for, so only
    // a rise is required.
    EXPECT_GT(skill->Lv(), before);
    cell = Cell(Pages()->SkillAdapterView(), skill->Id);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->lvTxt->Text(), "LV" + std::to_string(skill->Lv()));
    // Copies left over the cost of the next level: 3 copies against a cost of 5 would read "3/5".
    EXPECT_EQ(cell->needCountTxt->Text(),
              std::to_string(skill->CurCount()) + "/" + std::to_string(skill->NextLvCost));
    EXPECT_FLOAT_EQ(cell->expFg->fillAmount(),
                    HubItemPageData::ProgressFill(skill->CurCount(), skill->NextLvCost));
}

TEST_F(HubSkillPartnerPagesTest, TheSkillGoToButtonRedirectsToTheSkillDraw)
{
    ShowSkills();
    int redirected = -1;
    // Connected after ShowSkills(), which broadcasts a redirect itself and would otherwise be
    // recorded here. The starting -1 stands for no redirect at all.
    engine::Connection redirect =
        EventManager::UIRedirectEvent.Connect([&redirected](int id) { redirected = id; });

    TapOn(std::string(HubSkillPartnerPages::SkillTabPath) + "/ToBtn");

    EXPECT_EQ(redirected, HubSkillPartnerPages::SkillDrawRedirectId);
    EXPECT_EQ(HubView()->CurBottomBtnIndexIsPressing(), 4) << "the shop page";
}

TEST_F(HubSkillPartnerPagesTest, ThePartnerPageFillsWhenShownAndItsUpButtonEquipsAPartner)
{
    EquipBaseInfo* partner = User()->AllPartnerInfos.front().get();
    User()->AddPartner(partner->Id, 1, true);
    User()->AllPartnerSlotInfos.front()->UnLockByOpenRow();
    CommonAdapterView* view = Pages()->PartnerAdapterView();
    ASSERT_NE(view, nullptr);
    // The partner button's lock overlay opens as the feature unlocks.
    OpenEveryOverlay();

    TapOn(PartnerBtn);
    RunFrames(20);

    ASSERT_EQ(HubView()->CurBottomBtnIndexIsPressing(), HubSkillPartnerPages::PartnerPageIndex);
    Holder* cell = Cell(view, partner->Id);
    ASSERT_NE(cell, nullptr);
    TapOn(cell->upBtn->GetGameObject());
    EXPECT_TRUE(partner->IsEquiped());
    EXPECT_EQ(SlotWidget(view, 0)->EquipInfoId, partner->Id);
    ASSERT_NE(view->commonTotalFactorDesTxt, nullptr);
    // Checks only that the total is written as a percentage, not its value.
    EXPECT_NE(view->commonTotalFactorDesTxt->Text().find('%'), std::string::npos);
}

TEST_F(HubSkillPartnerPagesTest, AGridRefreshedBeforeItStartsWaitsOnceAndShowsTheLatestModels)
{
    // A copy of the skill tab that has not started yet (parked inactive).
    engine::GameObject* park = engine::GameObject::Create("Park");
    park->SetActive(false);
    TemplateCopy copy("MainPanel", HubSkillPartnerPages::SkillTabPath);
    engine::GameObject* tab = copy.Instantiate(park);
    ASSERT_NE(tab, nullptr);
    CommonAdapterView view(tab->GetTransform(), HubView());
    ASSERT_NE(view.commonViewAdapter, nullptr);
    ASSERT_FALSE(view.commonViewAdapter->IsInitialized());
    auto models = HubItemPageData::GetMyGridItemModelsByInfos(User()->AllSkillInfos);
    // The loop below takes the first 1, 2 and then 3 models, so fewer than three would run past
    // the end.
    ASSERT_GE(models.size(), 3u);
    int callbacks = 0;
    for (std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{3}})
        view.RefreshCommonItemInfos(
            std::vector<CommonAdapterView::ModelPtr>(models.begin(), models.begin() + count), 0.0,
            engine::Action<>([&callbacks] { ++callbacks; }));
    // Before the grid starts, no refresh may report itself done; each is put off.
    EXPECT_EQ(callbacks, 0);

    // Moving the copy out of the inactive parent lets it become active and its grid start during
    // the next frames.
    tab->GetTransform()->SetParent(HubView()->Find(HubSkillPartnerPages::SkillTabPath)->Parent(), false);
    RunFrames(5);

    ASSERT_TRUE(view.commonViewAdapter->IsInitialized());
    // Three refreshes leave one callback and three models: the last request replaces the earlier
    // ones instead of queuing behind them.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(view.commonViewAdapter->Data()->Count(), 3);
    engine::GameObject::Destroy(tab);
    engine::GameObject::Destroy(park);
    // One more frame lets the destroyed objects go before the fixture ends.
    RunFrames(1);
}

} // namespace

/*
 * Drives the equipment screen in the running game with taps and checks what they change in the
 * player's pieces and slots, the card, the grid, the tips and the red dots. The helpers prepare
 * the player first (Own, OpenSlot), then Open shows the panel and TapCell or Tap act on it. The
 * choice of a piece is the state most tests turn on: strengthen and equip act on the chosen piece,
 * which can differ from the piece the card shows. Several tests close and reopen the same panel
 * object to see that nothing of the earlier choice is carried over.
 */
#include "screens/equipment/EquipScreensFixture.h"

#include "core/LocalizationExtensions.h"
#include "hub/HubHeroPage.h"
#include "player/EquipmentInfo.h"
#include "player/EquipmentSlotInfo.h"
#include "player/records/NetBaseEquipData.h"
#include "screens/equipment/EquipItemModels.h"
#include "screens/equipment/EquipmentPanel.h"
#include "screens/equipment/EquipmentPanelParam.h"
#include "screens/equipment/EquipmentPanelView.h"
#include "screens/items/CurEquipItem.h"
#include "screens/items/EquipmentSlotItem.h"
#include "startup/audio/AudioMgr.h"
#include "support/LogCapture.h"
#include "tables/rules/GameHelperKeys.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/redpoint/RedPointSystemMgr.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

#include <limits>
#include <string>

namespace
{

using LumoFrameWork::EventManager;
using Holder = BasicSkillItemGridAdapter::MyGridItemViewsHolder;

// Slot ids. Kind and StrengthAllType turn them into the types 101 for armour and 102 for weapons.
constexpr int Armour = 0;
constexpr int Weapons = 1;

// Helpers that reach the screen as a player does, through visible cells and buttons, and look
// objects up again on each call instead of storing them.
class EquipmentPanelTest : public equip_test::EquipScreensFixture
{
protected:
    // A selectId of -1 opens the screen with no piece chosen. The result can be null, so callers
    // check it before use.
    EquipmentPanel* Open(int slotId, int selectId = -1)
    {
        auto param = std::make_shared<EquipmentPanelParam>();
        param->OpenSlotId = slotId;
        param->SelectId = selectId;
        return OpenByName<EquipmentPanel>("EquipmentPanel", param);
    }
    // Valid only once the panel has been created, since the lookup result is dereferenced at once.
    EquipmentPanelView* View() { return UI()->GetPanel<EquipmentPanel>()->TypedView(); }

    // The pieces of a slot's kind, in the screen's order.
    std::vector<EquipmentInfo*> Kind(int slotId)
    {
        // Slot 0 asks for type 101 and slot 1 for type 102.
        return User()->GetEquipmentInfosByAttributionType(101 + slotId);
    }
    // Hands the same pointer back so that calls can be chained, as in Own(piece, 5)->Select(true).
    EquipmentInfo* Own(EquipmentInfo* piece, int copies)
    {
        User()->AddEquipment(piece->Id, copies, true);
        return piece;
    }
    // Unlocks the slot only if it is still locked, and returns null when the player has no slot of
    // that id.
    EquipmentSlotInfo* OpenSlot(int slotId)
    {
        EquipmentSlotInfo* slot = User()->GetEquipmentSlotInfo(slotId);
        if (slot != nullptr && !slot->IsUnLock()) slot->UnLockByOpenRow();
        return slot;
    }

    // The visible grid cell of that piece.
    Holder* Cell(std::int32_t id)
    {
        // The position among visible cells is not the position in the data, so each holder is
        // asked for its ItemIndex and the model is read there. The Has check skips holders whose
        // index is outside the data. A piece scrolled out of view gives null even though it is in
        // the list.
        auto* grid = View()->equipViewAdapter;
        for (int i = 0; i < grid->GetNumVisibleCells(); ++i)
        {
            auto* holder = dynamic_cast<Holder*>(grid->GetCellViewsHolder(i));
            if (holder == nullptr || grid->Data() == nullptr || !grid->Data()->Has(holder->ItemIndex()))
                continue;
            auto model = (*grid->Data())[holder->ItemIndex()];
            if (model != nullptr && model->id == id) return holder;
        }
        return nullptr;
    }
    // A failed assertion here leaves only this helper; the calling test runs on with the failure
    // recorded.
    void TapCell(std::int32_t id)
    {
        Holder* cell = Cell(id);
        ASSERT_NE(cell, nullptr) << "no visible cell of " << id;
        ASSERT_NE(cell->clickBtn, nullptr);
        TapOn(cell->clickBtn->GetGameObject());
    }
    void Tap(UIButton* button)
    {
        ASSERT_NE(button, nullptr);
        TapOn(button->GetGameObject());
    }
};

TEST(EquipItemModelsTest, TheBarFillsOnANeedOfZeroOrLessAndStaysWithinItsRange)
{
    struct Case
    {
        int cur, need;
        float fill;
    };
    // A need of zero or less counts as met, so 0/0 and 3/-2 both give a full bar without a
    // division. Otherwise the quotient is held between 0 and 1: 1/2 gives 0.5, 4/2 would be 2 and
    // becomes 1, -1/2 becomes 0.
    for (const Case& c : {Case{0, 0, 1.0f}, Case{5, 0, 1.0f}, Case{3, -2, 1.0f}, Case{1, 2, 0.5f},
                          Case{4, 2, 1.0f}, Case{-1, 2, 0.0f}, Case{0, 16, 0.0f}})
        EXPECT_FLOAT_EQ(EquipItemModels::ProgressFill(c.cur, c.need), c.fill) << c.cur << "/" << c.need;
    EXPECT_EQ(EquipItemModels::LvText(7), "Lv7");
    EXPECT_EQ(EquipItemModels::CountText(3, 0), "3/0");
    EXPECT_EQ(EquipmentPanel::StrengthAllType(Weapons), 102);
    EXPECT_EQ(EquipmentPanel::StrengthAllType(Armour), 101);
    // A slot id that is neither of the two falls back to the armour type.
    EXPECT_EQ(EquipmentPanel::StrengthAllType(2), 101);
    EXPECT_STREQ(EquipmentPanelView::TitleOf(Weapons), "武器");
    EXPECT_STREQ(EquipmentPanelView::TitleOf(Armour), "防具");
}

TEST_F(EquipmentPanelTest, TheHubsSlotTapOpensTheScreenOnThatSlotWithItsOwnChoice)
{
    // The equipment slots sit on the hero page, so that page has to be brought up before a slot
    // can be tapped.
    TapOn("Panel/Bottom/ScrollViewMemuBtnGroup/HeroBtn");
    HubHeroPage* page = Hub()->Section<HubHeroPage>();
    ASSERT_NE(page, nullptr);
    EquipmentSlotItem* slot = page->EquipmentSlotItems().front();
    // A choice left from an earlier open.
    Own(Kind(Armour).front(), 5)->Select(true);
    testing_support::LogCapture log;
    TapOn(slot->clickBtn->GetGameObject());
    RunFrames(60);
    EXPECT_FALSE(log.HasError("EquipmentPanel"));
    auto* panel = UI()->GetPanel<EquipmentPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(IsShown(panel));
    // The piece has copies to spend, so this shows that opening alone spends none of them on a
    // level.
    EXPECT_EQ(Kind(Armour).front()->Lv(), 1);
    EXPECT_FALSE(Kind(Armour).front()->IsSelect)
        << "the open takes its choice from the hub's parameter: none for an empty slot";
}

TEST_F(EquipmentPanelTest, AnOpenOnAnEmptySlotShowsTheFirstPieceButOnlyATapChoosesIt)
{
    EquipmentInfo* first = Own(Kind(Armour).front(), 10);
    // The slot is unlocked but left empty, so the open has no equipped piece to take as its
    // choice.
    EquipmentSlotInfo* slot = OpenSlot(Armour);
    ASSERT_NE(slot, nullptr);
    EquipmentPanel* panel = Open(Armour);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(IsShown(panel));
    EXPECT_EQ(Text(View()->titleTxt), "防具");
    ASSERT_NE(View()->curEquipItem, nullptr);
    EXPECT_EQ(View()->curEquipItem->Id(), first->Id) << "the card shows the first piece";
    ASSERT_FALSE(View()->Models().empty());
    // The mark on the grid model and the piece's own IsSelect are separate: the first is what the
    // screen displays, the second is the choice that the buttons act on. Here the model is marked
    // while the piece is not.
    EXPECT_TRUE(View()->Models().front()->isSelect);
    EXPECT_FALSE(first->IsSelect);
    EXPECT_EQ(panel->SelectId(), -1);

    // Both buttons are tapped while SelectId is -1, although the card already shows a piece with
    // 10 copies.
    Tap(View()->StrengthBtn);
    Tap(View()->EquipBtn);
    EXPECT_EQ(first->Lv(), 1) << "nothing chosen: strengthen does nothing";
    EXPECT_EQ(slot->EquipInfoId(), 0) << "nothing chosen: equip does nothing";

    TapCell(first->Id);
    EXPECT_TRUE(first->IsSelect);
    EXPECT_EQ(panel->SelectId(), first->Id);
    // Read before the tap, because the strengthen lowers the count that the later check compares
    // with.
    const int copies = first->CurCount();
    Tap(View()->StrengthBtn);
    EXPECT_GT(first->Lv(), 1);
    EXPECT_LT(first->CurCount(), copies) << "levels are paid in copies";
    // The card writes a space after Lv, unlike EquipItemModels::LvText, which gives Lv7.
    EXPECT_EQ(Text(View()->curEquipItem->LvTxt), "Lv " + std::to_string(first->Lv())) << "the card redraws";
    Tap(View()->EquipBtn);
    EXPECT_EQ(slot->EquipInfoId(), first->Id);
    EXPECT_TRUE(first->IsEquiped());
    // The cell is looked up again after the equip, as the grid may have been redrawn with other
    // holders.
    Holder* cell = Cell(first->Id);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->equipped, nullptr);
    EXPECT_TRUE(cell->equipped->GetGameObject()->ActiveSelf()) << "the grid redraws on the slot change";

    // Plain numbers are kept for the comparison after the restart; the piece and the slot are then
    // fetched afresh from the player by id, not through the earlier pointers.
    const int lv = first->Lv();
    const int left = first->CurCount();
    const int id = first->Id;
    Restart();
    EquipmentInfo* again = User()->GetEquipmentInfo(id);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Lv(), lv);
    EXPECT_EQ(again->CurCount(), left);
    EXPECT_TRUE(again->IsEquiped());
    EXPECT_EQ(User()->GetEquipmentSlotInfo(Armour)->EquipInfoId(), id);
    // The reopen passes the piece as SelectId, so the card must show it at the level reached
    // before the restart.
    EquipmentPanel* reopened = Open(Armour, id);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(View()->curEquipItem->Id(), id);
    EXPECT_EQ(Text(View()->curEquipItem->LvTxt), "Lv " + std::to_string(lv));
}

TEST_F(EquipmentPanelTest, AChoiceOnTheWeaponsScreenNeverActsOnTheArmourSlot)
{
    // The weapon gets 10 copies so that a wrongly applied strengthen would be able to level it and
    // be noticed.
    EquipmentInfo* weapon = Own(Kind(Weapons).front(), 10);
    EquipmentSlotInfo* armourSlot = OpenSlot(Armour);
    // Both slots are unlocked, so a locked slot cannot be the reason that an equip is refused.
    OpenSlot(Weapons);
    EquipmentPanel* panel = Open(Weapons);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Text(View()->titleTxt), "武器");
    TapCell(weapon->Id);
    ASSERT_TRUE(weapon->IsSelect);
    Tap(View()->CloseBtn);
    // The panel object outlives its close: the same pointer is used again below once the screen is
    // reopened.
    RunUntilClosed(panel);
    EXPECT_FALSE(IsShown(panel));

    // Reopened on the armour slot with nothing chosen: the weapon is no longer chosen.
    Open(Armour);
    ASSERT_TRUE(IsShown(panel));
    EXPECT_FALSE(weapon->IsSelect);
    EXPECT_EQ(panel->SelectId(), -1);
    Tap(View()->StrengthBtn);
    Tap(View()->EquipBtn);
    EXPECT_EQ(weapon->Lv(), 1) << "strengthen acts on no piece the screen does not show";
    EXPECT_EQ(armourSlot->EquipInfoId(), 0) << "no weapon goes into the armour slot";
    EXPECT_FALSE(weapon->IsEquiped());

    // Opened again while open on the weapons slot, a choice of the other kind stays idle too.
    EquipmentInfo* armour = Own(Kind(Armour).front(), 10);
    TapCell(armour->Id);
    ASSERT_TRUE(armour->IsSelect);
    auto param = std::make_shared<EquipmentPanelParam>();
    param->OpenSlotId = Weapons;
    // The panel is already shown, so this open goes to the live screen with a new slot and has to
    // replace its title and list without a close in between.
    UI()->OpenPanel<EquipmentPanel>(param);
    RunFrames(4);
    EXPECT_EQ(panel->CurSlotId(), Weapons);
    EXPECT_EQ(Text(View()->titleTxt), "武器");
    EXPECT_EQ(View()->Models().size(), Kind(Weapons).size());
    Tap(View()->StrengthBtn);
    Tap(View()->EquipBtn);
    EXPECT_EQ(armour->Lv(), 1);
    EXPECT_FALSE(armour->IsEquiped());
    EXPECT_EQ(User()->GetEquipmentSlotInfo(Weapons)->EquipInfoId(), 0);
}

TEST_F(EquipmentPanelTest, StrengthenAndEquipAreRefusedWithoutCopiesAtTheTopLevelAndForAPieceNotOwned)
{
    EquipmentSlotInfo* slot = OpenSlot(Armour);
    const std::vector<EquipmentInfo*> pieces = Kind(Armour);
    // The test needs three different armour pieces, one for each reason to refuse.
    ASSERT_GE(pieces.size(), 3u);
    EquipmentInfo* few = Own(pieces[0], 1);
    EquipmentInfo* top = Own(pieces[1], 50);
    // The level is written into the record, and Refresh makes the piece take it over. The largest
    // 32-bit value stands above whatever top level the tables give, and the 50 copies rule out a
    // shortage as the cause.
    top->Record().Level = std::numeric_limits<std::int32_t>::max();
    top->Refresh();
    EquipmentInfo* notOwned = pieces[2];
    ASSERT_FALSE(notOwned->Unlock());
    EquipmentPanel* panel = Open(Armour, few->Id);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->SelectId(), few->Id);

    struct Case
    {
        EquipmentInfo* piece;
        const char* what;
    };
    for (const Case& c :
         {Case{few, "not enough copies"}, Case{top, "the top level"}, Case{notOwned, "not owned"}})
    {
        TapCell(c.piece->Id);
        // Level and copies are both read after the tap on the cell and before the strengthen: a
        // refusal must neither raise the level nor take copies.
        const int lv = c.piece->Lv();
        const int copies = c.piece->CurCount();
        Tap(View()->StrengthBtn);
        EXPECT_EQ(c.piece->Lv(), lv) << c.what;
        EXPECT_EQ(c.piece->CurCount(), copies) << c.what;
    }
    // Chosen again on purpose, so the equip below is refused for the piece itself and not for want
    // of a choice.
    TapCell(notOwned->Id);
    Tap(View()->EquipBtn);
    EXPECT_EQ(slot->EquipInfoId(), 0) << "a piece not owned is not equipped";
    Holder* cell = Cell(notOwned->Id);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->expFg, nullptr);
    EXPECT_FLOAT_EQ(cell->expFg->fillAmount(), 0.0f);
}

TEST_F(EquipmentPanelTest, StrengthenAllTipsBySlotAndWhetherAnythingLevelledAndPlaysItsSoundOnlyThen)
{
    EquipmentInfo* weapon = Own(Kind(Weapons).front(), 10);
    EquipmentPanel* panel = Open(Weapons);
    ASSERT_NE(panel, nullptr);
    // Recording starts before the first tap, and the list keeps growing over both halves of the
    // test, so the weapons tip is entry 0 and the armour tip entry 1.
    RecordTips();
    Tap(View()->StrengthAllBtn);
    ASSERT_EQ(tips.size(), 1u);
    // A tip is two strings joined: the first depends on the slot (11053 weapons, 11054 armour),
    // the second on the outcome (11055 something levelled, 11056 nothing did).
    EXPECT_EQ(tips[0], LocalizationExtensions::GetLocalizedString(11053) +
                           LocalizationExtensions::GetLocalizedString(11055));
    EXPECT_GT(weapon->Lv(), 1);
    EXPECT_TRUE(Get<AudioMgr>()->IsPlaying("5404"));

    Tap(View()->CloseBtn);
    RunUntilClosed(panel);
    Open(Armour);
    Tap(View()->StrengthAllBtn);
    // No armour was given copies here, so this run ends in the tip for nothing levelled.
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[1], LocalizationExtensions::GetLocalizedString(11054) +
                           LocalizationExtensions::GetLocalizedString(11056));
    EXPECT_EQ(EquipmentPanel::StrengthAllTip(Armour, false), tips[1]);
}

TEST_F(EquipmentPanelTest, TheGoToButtonRedirectsToTheEquipmentDrawAndTheHubClosesTheScreen)
{
    EquipmentPanel* panel = Open(Armour);
    ASSERT_NE(panel, nullptr);
    std::vector<int> redirects;
    // The connection is declared after the vector its handler refers to, so it is destroyed first.
    engine::Connection heard =
        EventManager::UIRedirectEvent.Connect([&redirects](int id) { redirects.push_back(id); });
    Tap(View()->ToBtn);
    RunFrames(30);
    // Comparing the whole vector also proves that the redirect is sent once, not merely that it is
    // sent.
    EXPECT_EQ(redirects, std::vector<int>{EquipmentPanel::EquipmentDrawRedirectId});
    EXPECT_FALSE(IsShown(panel));
}

// The grid's cells are made after the panel's first red-dot pass: each cell's dot still follows
// its piece's key.
TEST_F(EquipmentPanelTest, EachGridCellsDotFollowsItsPiecesKey)
{
    ASSERT_NE(Open(Weapons), nullptr);
    const std::vector<EquipmentInfo*> pieces = Kind(Weapons);
    ASSERT_FALSE(pieces.empty());
    Holder* cell = Cell(pieces.front()->Id);
    ASSERT_NE(cell, nullptr);
    RedPointItem* dot = cell->redPointItem;
    ASSERT_NE(dot, nullptr);
    // With an empty key the broadcasts below would not be aimed at this dot.
    ASSERT_FALSE(dot->RedKey.empty());
    // A number of 1 lights the dot and 0 puts it out; two frames are run after each before the dot
    // is read.
    EventManager::RedPointChangeEvent.BroadCastEvent(dot->RedKey, 1);
    RunFrames(2);
    EXPECT_TRUE(dot->GetGameObject()->ActiveSelf()) << dot->RedKey;
    EventManager::RedPointChangeEvent.BroadCastEvent(dot->RedKey, 0);
    RunFrames(2);
    EXPECT_FALSE(dot->GetGameObject()->ActiveSelf()) << dot->RedKey;
}

TEST_F(EquipmentPanelTest, TheStrengthenAllDotsFollowTheSlotAndEachDotIsBoundToItsKeyOnce)
{
    EquipmentPanel* panel = Open(Weapons);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(View()->redPoint0, nullptr);
    ASSERT_NE(View()->redPoint1, nullptr);
    // Which of the two dots belongs to the open slot is told by scale, not by the active flag: on
    // weapons redPoint0 stands at full size and redPoint1 is shrunk away. The active flag is left
    // to the red number.
    EXPECT_GT(View()->redPoint0->LocalScale().x, 0.5f);
    EXPECT_LT(View()->redPoint1->LocalScale().x, 0.5f);

    auto* redPoints = Get<RedPointSystemMgr>();
    RedPointNode* node = redPoints->FindNode("Game.Gloop.Player.Arms.StrengthAll");
    ASSERT_NE(node, nullptr);
    // Counted after the open, which has already bound the dot, so two further calls of
    // InitRedPoint must leave the number equal.
    const std::size_t bound = node->RednumChangeFunc.Count();
    panel->InitRedPoint();
    panel->InitRedPoint();
    EXPECT_EQ(node->RednumChangeFunc.Count(), bound) << "binding again adds nothing";

    // The dot lights with its key, through the one binding.
    EventManager::RedPointChangeEvent.BroadCastEvent("Game.Gloop.Player.Arms.StrengthAll", 1);
    // Read with no frame run in between: the dot reacts within the broadcast itself.
    EXPECT_TRUE(View()->redPoint0->GetGameObject()->ActiveSelf());
    EventManager::RedPointChangeEvent.BroadCastEvent("Game.Gloop.Player.Arms.StrengthAll", 0);
    EXPECT_FALSE(View()->redPoint0->GetGameObject()->ActiveSelf());

    // Opened again while open on the other slot: the list follows, the dots stay as they were.
    auto param = std::make_shared<EquipmentPanelParam>();
    param->OpenSlotId = Armour;
    UI()->OpenPanel<EquipmentPanel>(param);
    RunFrames(4);
    EXPECT_EQ(View()->Models().size(), Kind(Armour).size());
    EXPECT_GT(View()->redPoint0->LocalScale().x, 0.5f);
}

TEST_F(EquipmentPanelTest, EverySubscriptionOfTheScreenGoesWithItsCloseOrItsDisposal)
{
    // The counts are taken before the open, because other parts of the game may follow the same
    // events. The checks below are differences from these numbers, not totals.
    const std::size_t equipments = User()->OnEquipmentInfosChangeEvent.Count();
    const std::size_t slots = User()->OnEquipmentSlotInfoChangeEvent.Count();
    RedPointNode* node = Get<RedPointSystemMgr>()->FindNode("Game.Gloop.Player.Armor.StrengthAll");
    ASSERT_NE(node, nullptr);
    const std::size_t dots = node->RednumChangeFunc.Count();

    EquipmentPanel* panel = Open(Armour);
    ASSERT_NE(panel, nullptr);
    // One subscription per event: two would make each change redraw the screen twice and could
    // leave one behind at the close.
    EXPECT_EQ(User()->OnEquipmentInfosChangeEvent.Count(), equipments + 1);
    EXPECT_EQ(User()->OnEquipmentSlotInfoChangeEvent.Count(), slots + 1);
    EXPECT_EQ(node->RednumChangeFunc.Count(), dots + 1);
    Tap(View()->CloseBtn);
    RunUntilClosed(panel);
    EXPECT_EQ(User()->OnEquipmentInfosChangeEvent.Count(), equipments) << "hidden, it follows nothing";
    EXPECT_EQ(User()->OnEquipmentSlotInfoChangeEvent.Count(), slots);

    Open(Armour);
    ASSERT_TRUE(IsShown(panel));
    // Disposed while still shown, so the disposal itself has to release what a close would have
    // released, and the dot's binding as well.
    panel->Dispose();
    EXPECT_EQ(User()->OnEquipmentInfosChangeEvent.Count(), equipments);
    EXPECT_EQ(User()->OnEquipmentSlotInfoChangeEvent.Count(), slots);
    EXPECT_EQ(node->RednumChangeFunc.Count(), dots) << "the dots' bindings go with the screen";
    // A change sent after the disposal has no expected value; a handler left behind would run here
    // on a disposed screen.
    User()->AddEquipment(Kind(Armour).front()->Id, 1, true);
    RunFrames(2);
}

} // namespace

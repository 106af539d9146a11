/*
 * Opens the illustrated book from the hub as a player would and checks its rows against the book's
 * own entries. Taps on the kind toggles and on a row's level button go through the view, and the
 * tests then compare texts, sprites and red dots with the data behind them. Levels must outlive a
 * restart, after which entries and rows are looked up anew. Further tests cover a cell without
 * art, wrong parameters and the release of the view's subscriptions.
 */
#include "app/HubScreenFixture.h"

#include "core/LocalizationExtensions.h"
#include "hub/HubSideButtonsView.h"
#include "engine/ui/Image.h"
#include "player/EquipmentInfo.h"
#include "player/IllustratedBookInfo.h"
#include "player/IllustratedBookMgr.h"
#include "player/NormalAttribution.h"
#include "player/UserMgr.h"
#include "screens/illustratedbook/BookItem.h"
#include "screens/illustratedbook/IllustratedBookPanel.h"
#include "screens/illustratedbook/IllustratedBookPanelParam.h"
#include "screens/illustratedbook/IllustratedBookPanelView.h"
#include "screens/illustratedbook/IllustratedItem.h"
#include "screens/setting/SettingPanelParam.h"
#include "support/LogCapture.h"
#include "tables/rows/IllustratedBookTable.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/text/MyText.h"
#include "ui/text/MyToggle.h"
#include "ui/widgets/buttons/UIButton.h"

#include <memory>
#include <string>

namespace
{

using IllustratedBookType = GameEnum::IllustratedBookType;

class IllustratedBookPanelTest : public hub_test::HubScreenFixture<IllustratedBookPanel>
{
protected:
    // Saves as the program does when it leaves, ends the run and boots again on what was saved.
    void Restart()
    {
        Leave();
        StartAgain();
    }

    static IllustratedBookMgr* Book() { return Get<IllustratedBookMgr>(); }
    static UserMgr* User() { return Get<UserMgr>(); }
    // Null as long as the panel does not exist, so tests call Open first and read the view
    // afterwards.
    static IllustratedBookPanelView* View() { return Panel() != nullptr ? Panel()->TypedView() : nullptr; }
    // Through the hub's illustrated-book button, shown as once the book is unlocked.
    void Open()
    {
        engine::GameObject* button = HubPart(HubSideButtonsView::MainBookBtnPath);
        ASSERT_NE(button, nullptr);
        // The button is switched on by hand, so the test does not depend on the progress that
        // would unlock the book.
        button->SetActive(true);
        OpenEveryOverlay();
        RunFrames(2);
        TapOn(button);
        // The wait ends as soon as the panel is shown. A failure here is fatal only inside this
        // helper, which is why callers wrap Open in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(RunUntil([] { return Shown(); }, 120)) << "the illustrated book did not open";
    }
    static const std::vector<IllustratedBookInfo*>& Entries(IllustratedBookType type)
    {
        return Book()->GetIllustratedBookListByType(type);
    }
    // Every item of the entry's combination owned.
    static void OwnCombination(const IllustratedBookInfo& entry)
    {
        for (const std::int32_t id : entry.Table->Combination)
        {
            EquipmentInfo* item = User()->GetEquipmentInfo(id);
            // The two names differ only in case: Unlock() asks whether the item is owned, UnLock()
            // makes it owned. Items already owned are left as they are, and ids without equipment
            // info are passed over.
            if (item != nullptr && !item->Unlock()) item->UnLock();
        }
    }
};

TEST_F(IllustratedBookPanelTest, EveryOpenShowsTheEquipmentEntriesAtTheTop)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    IllustratedBookPanelView* view = View();
    ASSERT_NE(view, nullptr);
    const auto& entries = Entries(IllustratedBookType::Equip);
    ASSERT_FALSE(entries.empty());
    // Checked before the loop, because the loop indexes the view's rows by the position of the
    // entry.
    ASSERT_EQ(view->ShownRows(), entries.size());
    EXPECT_TRUE(view->ToggleEquip->IsOn());
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const BookItem* row = view->m_ItemList[i];
        const IllustratedBookInfo& entry = *entries[i];
        EXPECT_TRUE(row->GetGameObject()->ActiveSelf());
        // Compared by address: the row must point at the manager's own entry, so that a level
        // gained there is the one the row reads.
        EXPECT_EQ(row->Info(), &entry);
        EXPECT_EQ(row->NameLvText->Text(),
                  LocalizationExtensions::GetLocalizedString(entry.Table->CombinationName) + "Lv." +
                      std::to_string(entry.CurLv()));
        ASSERT_EQ(row->Cells().size(), entry.Table->Combination.size());
        // Each cell shows the item's level against the level the entry needs next. An entry at
        // level 0 asks for 1, so an item at level 1 reads "Lv.1/1".
        for (std::size_t j = 0; j < row->Cells().size(); ++j)
            EXPECT_EQ(row->Cells()[j]->TextLv->Text(),
                      "Lv." + std::to_string(entry.GetCombinationLv(entry.Table->Combination[j])) + "/" +
                          std::to_string(entry.CurLv() + 1));
    }
    // An empty factor text must still give a readable line, with 0 standing in for the missing
    // number.
    if (entries.front()->FactorStr.empty())
    {
        EXPECT_EQ(view->m_ItemList[0]->AttrAddText->Text(), entries.front()->Attribution->Name() + "+0%");
    }
}

TEST_F(IllustratedBookPanelTest, TheKindTogglesSwitchTheListAndHideSpareRows)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    IllustratedBookPanelView* view = View();
    const std::size_t equips = Entries(IllustratedBookType::Equip).size();
    const std::size_t skills = Entries(IllustratedBookType::Skill).size();
    // The switch leaves rows over only if the first list is the longer one. Without this the check
    // for hidden rows below could pass without having looked at one.
    ASSERT_GT(equips, skills);

    TapOn(view->TogggleSkill->GetGameObject());
    EXPECT_TRUE(view->TogggleSkill->IsOn());
    EXPECT_FALSE(view->ToggleEquip->IsOn());
    EXPECT_EQ(view->ShownRows(), skills);
    // Runs over the rows that were made, not just those in use. With 3 skills and 5 rows, rows 0
    // to 2 are active and rows 3 and 4 are not.
    for (std::size_t i = 0; i < view->m_ItemList.size(); ++i)
        EXPECT_EQ(view->m_ItemList[i]->GetGameObject()->ActiveSelf(), i < skills) << i;
    EXPECT_EQ(view->m_ItemList[0]->Info(), Entries(IllustratedBookType::Skill).front());

    TapOn(view->ToggglePartner->GetGameObject());
    EXPECT_EQ(view->ShownRows(), Entries(IllustratedBookType::Partner).size());

    // Closed and opened again: back on the equipment kind, rows reused.
    const std::size_t made = view->m_ItemList.size();
    // The view pointer is kept across the close, since the reopened screen is expected to use the
    // same view and its rows.
    Panel()->Close(nullptr);
    RunSeconds(0.5);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(view->ToggleEquip->IsOn());
    EXPECT_EQ(view->ShownRows(), equips);
    // An unchanged count shows that the second open made no further rows.
    EXPECT_EQ(view->m_ItemList.size(), made);
}

TEST_F(IllustratedBookPanelTest, AnEntryLevelsWhenItsItemsAreOwnedAboveItsLevelAndTheLevelIsSaved)
{
    IllustratedBookInfo* entry = Entries(IllustratedBookType::Equip).front();
    ASSERT_EQ(entry->CurLv(), 0);
    ASSERT_NO_FATAL_FAILURE(Open());
    BookItem* row = View()->m_ItemList[0];

    // Not every item owned: the button is grey and a tap changes nothing.
    if (!entry->IsCanStrength())
    {
        EXPECT_EQ(row->LvUpBtn->GetGameObject()->GetComponent<engine::Image>()->Sprite(), row->ImgGray);
        EXPECT_FALSE(row->SpineLvUp->ActiveSelf());
        TapOn(row->LvUpBtn->GetGameObject());
        EXPECT_EQ(entry->CurLv(), 0);
    }

    OwnCombination(*entry);
    // Ownership was changed directly on the player's data, so the row is told to redraw before its
    // button and cells are read.
    row->RefreshInfos();
    ASSERT_TRUE(entry->IsCanStrength());
    EXPECT_EQ(row->LvUpBtn->GetGameObject()->GetComponent<engine::Image>()->Sprite(), row->ImgGreen);
    EXPECT_TRUE(row->SpineLvUp->ActiveSelf());
    EXPECT_TRUE(row->redPoint->GetGameObject()->ActiveSelf());
    // The key ends in the entry's id, which gives each row of this kind a red dot of its own.
    EXPECT_EQ(row->redPoint->RedKey, "Game.MainBook.Equip." + std::to_string(entry->Id()));
    for (const IllustratedItem* cell : row->Cells())
    {
        // The items are at level 1 and the entry at 0, so 1 of 1 is reached: white text and no
        // grey cover.
        EXPECT_EQ(cell->TextLv->Text(), "Lv.1/1");
        EXPECT_FALSE(cell->GrayImg->ActiveSelf());
        EXPECT_EQ(cell->TextLv->Color(), engine::Color::White());
    }

    TapOn(row->LvUpBtn->GetGameObject());
    EXPECT_EQ(entry->CurLv(), 1);
    EXPECT_EQ(row->NameLvText->Text(),
              LocalizationExtensions::GetLocalizedString(entry->Table->CombinationName) + "Lv.1");
    EXPECT_EQ(row->AttrAddText->Text(), entry->Attribution->Name() + "+" + entry->FactorStr + "%");
    // The level-up alone has to redraw the row; RefreshInfos is not called again before these
    // checks.
    EXPECT_EQ(row->LvUpBtn->GetGameObject()->GetComponent<engine::Image>()->Sprite(), row->ImgGray);
    EXPECT_FALSE(row->redPoint->GetGameObject()->ActiveSelf());
    for (const IllustratedItem* cell : row->Cells())
    {
        // The entry now stands at 1 and asks for 2, while the items are still at 1. That turns the
        // same cells red and grey again.
        EXPECT_EQ(cell->TextLv->Text(), "Lv.1/2");
        EXPECT_TRUE(cell->GrayImg->ActiveSelf());
        EXPECT_EQ(cell->TextLv->Color(), engine::Color::Red());
    }
    // A second tap is refused: the items stand at the entry's level.
    TapOn(row->LvUpBtn->GetGameObject());
    EXPECT_EQ(entry->CurLv(), 1);

    // Only the id is carried over the restart. The entry is fetched again by it, and the row is
    // read from the newly opened view.
    const std::int32_t id = entry->Id();
    Restart();
    ASSERT_FALSE(HasFatalFailure());
    IllustratedBookInfo* again = Book()->GetIllustratedBookInfo(id);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->CurLv(), 1);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(View()->m_ItemList[0]->NameLvText->Text(),
              LocalizationExtensions::GetLocalizedString(again->Table->CombinationName) + "Lv.1");
}

TEST_F(IllustratedBookPanelTest, AReusedCellWithoutArtForItsItemShowsNoIconInsteadOfThePreviousOne)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    IllustratedItem* cell = View()->m_ItemList[0]->Cells().front();
    ASSERT_NE(cell->ImgIcon->Sprite(), nullptr) << "the first item has its icon";
    testing_support::LogCapture log;
    const IllustratedBookInfo& entry = *Entries(IllustratedBookType::Equip).front();
    constexpr std::int32_t NoArt = 49999;
    // The cell already holds a sprite, so a null afterwards proves that the old icon was cleared
    // and not merely never set.
    cell->ShowInfo(entry, NoArt, View());
    EXPECT_EQ(cell->ImgIcon->Sprite(), nullptr);
    // The log must name both the entry's row and the item id, so that the faulty table line can be
    // found.
    EXPECT_TRUE(log.Contains("IllustratedBookTable row " + std::to_string(entry.Id())));
    EXPECT_TRUE(log.Contains(std::to_string(NoArt) + " has no ArtResourceTable row"));
}

TEST_F(IllustratedBookPanelTest, AWrongParameterClosesTheScreen)
{
    testing_support::LogCapture log;
    // A parameter of the wrong type and a null one are two separate cases, each with its own log
    // text.
    ASSERT_TRUE(ClosesWhenOpenedWith(std::make_shared<SettingPanelParam>()));
    EXPECT_TRUE(log.Contains("another screen's parameter"));
    EXPECT_TRUE(ClosesWhenOpenedWith(nullptr));
    EXPECT_TRUE(log.Contains("without a parameter"));
    // After both refusals the normal way in must still work.
    ASSERT_NO_FATAL_FAILURE(Open());
}

TEST_F(IllustratedBookPanelTest, TheListsRedDotsAreBoundOnceAndEverySubscriptionGoesWithTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    IllustratedBookPanelView* view = View();
    EXPECT_EQ(view->ViewItemsInitFinishEvent.Count(), 1u);
    EXPECT_EQ(view->OnItemInitFinishEvent.Count(), 1u);
    EXPECT_EQ(view->OnKindSelectedEvent.Count(), 1u);
    TapOn(view->TogggleSkill->GetGameObject());
    // Changing the kind fills the list again, and the count of 1 shows that this adds no second
    // subscriber.
    EXPECT_EQ(view->ViewItemsInitFinishEvent.Count(), 1u);
    // Close keeps the panel for the next open, whereas Dispose ends it. The view's events are
    // still read afterwards and must have no subscribers left.
    Panel()->Dispose();
    EXPECT_EQ(view->ViewItemsInitFinishEvent.Count(), 0u);
    EXPECT_EQ(view->OnItemInitFinishEvent.Count(), 0u);
    EXPECT_EQ(view->OnKindSelectedEvent.Count(), 0u);
}

} // namespace

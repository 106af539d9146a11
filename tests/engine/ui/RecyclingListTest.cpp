/*
 * Exercises a list and a grid that make cells only for the part in view and reuse them while
 * scrolling. A test adds a template, calls ResetItems() and then scrolls or changes the count; a
 * binding callback writes each cell's label, so the label shows which item the cell was last bound
 * to. Counts of made cells and of bindings show whether reuse works. The later tests cover
 * ListData, which keeps a vector and the list in step, and the range check for indices and counts.
 */
#include "UiTestSupport.h"

#include "engine/content/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ListData.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIText.h"
#include "support/LogCapture.h"
#include "support/SignalTestPeer.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using ui_test::UiTest;

namespace
{

// Builds a cell template as JSON text, 600 wide and with the given height. The name goes in as it
// is, so it must not contain quotes or backslashes. The child called Label is the one the binding
// callbacks look up.
std::shared_ptr<TemplateAsset> RowTemplate(const char* name, float height)
{
    const std::string text = std::string(R"({ "name": ")") + name + R"(", "ui": true,
        "transform": { "sizeDelta": [600, )" +
                             std::to_string(height) + R"(] },
        "children": [ { "name": "Label", "components": [ { "type": "Text" } ] } ] })";
    return TemplateAsset::FromText(text, name);
}

// A vertical list 1000 high in a 600 wide viewport, rows of 100.
class ListTest : public UiTest
{
public:
    void SetUp() override
    {
        UiTest::SetUp();
        // Registers the component types, such as the Text named in the template, before any test
        // makes cells.
        UIContent();
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* view = MakeRect("List", canvas, {0, 0}, {600, 1000});
        list = view->AddComponent<RecyclingListView>();
        GameObject* viewport = MakeRect("Viewport", view, {0, 0}, {600, 1000});
        viewport->AddComponent<RectMask2D>();
        GameObject* content = MakeRect("Content", viewport, {0, 0}, {600, 0});
        list->SetViewport(viewport->GetRectTransform());
        list->SetContent(content->GetRectTransform());
        // Runs for each binding, a new cell or a reused one alike. Tests compare the counter
        // before and after a change to see how many cells were bound again.
        list->ItemBound().Add(
            [this](ListViewsHolder& holder)
            {
                ++bindings;
                holder.Find<UIText>("Label")->SetText("Row " + std::to_string(holder.ItemIndex()));
            });
        // Lays out the view and viewport before a test fills the list, since the number of cells
        // depends on the visible height.
        UISystem::UpdateLayout();
    }

    static void UIContent();

    // Item indices in the order of the visible holders, which the tests read as top to bottom. The
    // result can be empty, and front() or back() must not be called on it then.
    std::vector<int> ShownItems() const
    {
        std::vector<int> out;
        for (ListViewsHolder* holder : list->VisibleHolders())
            out.push_back(holder->ItemIndex());
        return out;
    }

    RecyclingListView* list = nullptr;
    int bindings = 0;
};

} // namespace

#include "engine/ui/UIContent.h"

// Inside ListTest the plain name means this method and hides the class of the same name, so the
// call has to be qualified with the namespace.
void ListTest::UIContent()
{
    engine::UIContent::RegisterComponents();
}

TEST_F(ListTest, AThousandRowsMakeOnlyTheCellsThatShow)
{
    list->AddTemplate(RowTemplate("Row", 100));
    list->ResetItems(1000);
    const int visible = 10; // 1000 / 100
    // When the view cuts through rows, 11 of them show at once, for example 0 to 10 at offset 37;
    // the limit leaves room for one more.
    EXPECT_LE(list->CreatedHoldersCount(), visible + 2);
    EXPECT_EQ(ShownItems().front(), 0);
    EXPECT_FLOAT_EQ(list->ContentLength(), 100000.0f);

    // Scrolling through the list by small steps keeps reusing the same few cells.
    for (int step = 0; step < 200; ++step)
    {
        // Steps of 37 rarely line up with the 100 high rows, so cells are cut at both edges and
        // leave and enter at different moments.
        list->SetScrollPosition(static_cast<float>(step) * 37.0f);
        Backend().RunFrames(1);
    }
    EXPECT_LE(list->CreatedHoldersCount(), visible + 2);

    // A jump far beyond the cells now in view, so all of them have to be bound to new items rather
    // than shifted.
    list->ScrollTo(500);
    Backend().RunFrames(1);
    EXPECT_LE(list->CreatedHoldersCount(), visible + 2);
    ASSERT_FALSE(ShownItems().empty());
    EXPECT_EQ(ShownItems().front(), 500);
    EXPECT_EQ(ShownItems().back(), 509);
    ListViewsHolder* holder = list->GetItemViewsHolderIfVisible(500);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Find<UIText>("Label")->Text(), "Row 500");
    EXPECT_EQ(list->GetItemViewsHolderIfVisible(505)->Find<UIText>("Label")->Text(), "Row 505");
    // The cell sits at the top of the viewport.
    EXPECT_FLOAT_EQ(holder->Rect()->GetWorldCorners()[1].y, ui_test::UiTest::Screen({0, 500}).y);
}

TEST_F(ListTest, ScrollToClampsAtTheEnd)
{
    list->AddTemplate(RowTemplate("Row", 100));
    list->ResetItems(50);
    list->ScrollTo(49);
    // Item 49 starts at 4900, but the content is 5000 long and the view 1000, so scrolling stops
    // at 4000 with that item at the bottom.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 4000.0f);
    EXPECT_EQ(ShownItems().back(), 49);
    testing_support::LogCapture log;
    // Valid indices end at 49; an index equal to the count is already out of range and is logged.
    list->ScrollTo(50);
    EXPECT_TRUE(log.HasError("no item 50"));
}

TEST_F(ListTest, CountChangesKeepTheStartOrTheEndEdgeAndTheVelocity)
{
    list->AddTemplate(RowTemplate("Row", 100));
    list->ResetItems(100);
    list->ScrollTo(20);
    const float before = list->ScrollPosition();

    // The last two arguments choose whether the end edge stays still and whether the velocity is
    // kept. Here the offset stays at 2000, so the view now shows items that used to be five places
    // earlier.
    list->InsertItems(0, 5, false, false);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), before) << "start edge still: the view shows other items";
    EXPECT_EQ(ShownItems().front(), 20);

    // With the end edge still, the offset grows by 5 * 100, and the row that was number 20 is
    // still on top as number 25.
    list->InsertItems(0, 5, true, false);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), before + 500.0f) << "end edge still: the same items stay in view";
    EXPECT_EQ(ShownItems().front(), 25);

    list->SetVelocity({0, 300});
    // Undoes that shift: the offset drops by 500 while the velocity survives. The next call passes
    // false for both, which leaves the offset alone and stops the movement.
    list->RemoveItems(0, 5, true, true);
    EXPECT_FLOAT_EQ(list->Velocity().y, 300.0f);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), before);
    list->RemoveItems(0, 5, false, false);
    EXPECT_FLOAT_EQ(list->Velocity().y, 0.0f);
    EXPECT_EQ(list->ItemsCount(), 100);
}

TEST_F(ListTest, InsertShiftsShownCellsWithoutRebinding)
{
    list->AddTemplate(RowTemplate("Row", 100));
    list->ResetItems(20);
    const int bound = bindings;
    // Item 15 lies below the ten rows in view, so no shown cell is affected.
    list->InsertItems(15, 3);
    EXPECT_EQ(bindings, bound) << "rows 0..9 still show the same items";
    list->InsertItems(2, 1);
    EXPECT_EQ(bindings, bound + 1) << "only the new row is bound";
    // The new item 2 got its text from a fresh binding. Item 3 keeps the label from its old
    // binding as item 2, which shows that its cell was moved and not bound again.
    EXPECT_EQ(list->GetItemViewsHolderIfVisible(2)->Find<UIText>("Label")->Text(), "Row 2");
    EXPECT_EQ(list->GetItemViewsHolderIfVisible(3)->Find<UIText>("Label")->Text(), "Row 2")
        << "the old row 2 is now item 3";
}

TEST_F(ListTest, BadCountsAreRefusedAndLogged)
{
    list->AddTemplate(RowTemplate("Row", 100));
    list->ResetItems(10);
    testing_support::LogCapture log;
    // Three bad requests: a negative count, an insert at 11 in a list of 10, and a removal of
    // items 8 to 10 where 9 is the last. Each logs one error and leaves the count alone.
    list->ResetItems(-1);
    list->InsertItems(11, 1);
    list->RemoveItems(8, 3);
    EXPECT_EQ(log.ErrorCount(), 3u);
    EXPECT_EQ(list->ItemsCount(), 10);
}

namespace
{

// Two row kinds: even items use the tall template 0, odd ones the short template 1.
class TwoKindList : public RecyclingListView
{
public:
    // Cells made per template. Reusing a cell does not add to it, so it stays small when recycling
    // works.
    int made[2] = {0, 0};

protected:
    // The result selects a template by the order of the AddTemplate calls, so both templates have
    // to be added before the list is filled.
    int TemplateIndexFor(int itemIndex) const override { return itemIndex % 2; }
    std::unique_ptr<ListViewsHolder> CreateViewsHolder(int itemIndex) override
    {
        ++made[TemplateIndexFor(itemIndex)];
        return RecyclingListView::CreateViewsHolder(itemIndex);
    }
};

} // namespace

TEST_F(UiTest, TwoRowKindsAreOnlyReusedForTheirOwnKind)
{
    UIContent::RegisterComponents();
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* view = MakeRect("List", canvas, {0, 0}, {600, 1000});
    auto* list = view->AddComponent<TwoKindList>();
    GameObject* content = MakeRect("Content", view, {0, 0}, {600, 0});
    list->SetContent(content->GetRectTransform());
    list->AddTemplate(RowTemplate("Title", 100));
    list->AddTemplate(RowTemplate("Item", 100));
    UISystem::UpdateLayout();
    list->ResetItems(200);
    for (int step = 0; step < 100; ++step)
    {
        // Each step moves about half a row, so rows of both kinds keep leaving and entering the
        // view.
        list->SetScrollPosition(static_cast<float>(step) * 53.0f);
        Backend().RunFrames(1);
        for (ListViewsHolder* holder : list->VisibleHolders())
            ASSERT_EQ(holder->TemplateIndex(), holder->ItemIndex() % 2);
    }
    // At most 11 rows show at once, up to six of them of one kind; the limit allows one spare cell
    // per kind.
    EXPECT_LE(list->made[0], 7);
    EXPECT_LE(list->made[1], 7);
}

TEST_F(UiTest, MeasuredRowsTakeTheirCellsPreferredSize)
{
    UIContent::RegisterComponents();
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* view = MakeRect("List", canvas, {0, 0}, {600, 1000});
    auto* list = view->AddComponent<RecyclingListView>();
    GameObject* content = MakeRect("Content", view, {0, 0}, {600, 0});
    list->SetContent(content->GetRectTransform());
    // A cell whose height follows its text: a vertical group over a text.
    list->AddTemplate(
        TemplateAsset::FromText(R"({ "name": "Cell", "ui": true, "transform": { "sizeDelta": [600, 50] },
        "components": [ { "type": "VerticalLayoutGroup", "settings": { "childForceExpandHeight": false } } ],
        "children": [ { "name": "Label", "components": [ { "type": "Text", "settings": { "fontSize": 40 } } ] } ] })",
                                "Cell"));
    // Row sizes now come from the bound cell's layout instead of the template's height of 50. The
    // text therefore has to be set in the binding, before the cell is measured.
    list->SetMeasureItems(true);
    list->ItemBound().Add(
        [](ListViewsHolder& holder)
        {
            // Item n has n + 1 lines.
            std::string text = "line";
            for (int i = 0; i < holder.ItemIndex(); ++i)
                text += "\nline";
            holder.Find<UIText>("Label")->SetText(text);
        });
    UISystem::UpdateLayout();
    list->ResetItems(5);
    // 40 px text: 48 per line.
    EXPECT_FLOAT_EQ(list->GetItemSize(0), 48.0f);
    // Item 2 has three lines: 3 * 48 = 144. The offset of item 3 is the sum of the sizes before
    // it. All five rows together are 720 high, so they fit in the view and none is left
    // unmeasured.
    EXPECT_FLOAT_EQ(list->GetItemSize(2), 144.0f);
    EXPECT_FLOAT_EQ(list->GetItemOffset(3), 48.0f + 96.0f + 144.0f);
}

TEST_F(UiTest, GridMakesCellsPerRowAndHidesTheUnusedOnes)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* view = MakeRect("Grid", canvas, {0, 0}, {600, 1000});
    auto* grid = view->AddComponent<RecyclingGridView>();
    GameObject* content = MakeRect("Content", view, {0, 0}, {600, 0});
    grid->SetContent(content->GetRectTransform());
    grid->AddTemplate(
        TemplateAsset::FromText(R"({ "name": "Cell", "ui": true, "transform": { "sizeDelta": [200, 250] },
        "children": [ { "name": "Views", "children": [ { "name": "Label", "components": [ { "type": "Text" } ] } ] } ] })",
                                "Cell"));
    // One list item is now a row of three cells, so ten cells make four rows of 3, 3, 3 and 1.
    grid->SetCellsPerGroup(3);
    // A set, so a cell bound more than once counts once. Its size of 10, not 12, shows that the
    // two spare places in the last row are not bound.
    std::set<int> seen;
    grid->CellBound().Add(
        [&seen](CellViewsHolder& cell)
        {
            seen.insert(cell.ItemIndex());
            cell.FindView<UIText>("Label")->SetText(std::to_string(cell.ItemIndex()));
        });
    // Comes before ResetItems(), which makes the first cells.
    UIContent::RegisterComponents();
    UISystem::UpdateLayout();
    grid->ResetItems(10);
    // Rows of 250 in a 1000 view: all 4 rows show; the last row has one cell.
    EXPECT_EQ(grid->VisibleItemsCount(), 4);
    EXPECT_EQ(grid->GetNumVisibleCells(), 10);
    EXPECT_EQ(seen.size(), 10u);
    CellViewsHolder* last = grid->GetCellViewsHolderIfVisible(9);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->FindView<UIText>("Label")->Text(), "9");
    // The last row does have a cell object in this place, but no item 10 exists, so the lookup
    // gives null.
    EXPECT_EQ(grid->GetCellViewsHolderIfVisible(10), nullptr);
    // This takes a row index, not a cell index. The holder comes back as the base type, so the
    // cast is needed to reach the row's cells.
    auto* group = dynamic_cast<CellGroupViewsHolder*>(grid->GetItemViewsHolder(3));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->ContainingCellsCount(), 1);
    // The row keeps its unused cells and deactivates them instead of leaving them out.
    EXPECT_FALSE(group->Cells()[1]->Root()->ActiveSelf());
    // Cell 4 is the second of row 1: one cell width to the right of cell 3.
    const float x3 = grid->GetCellViewsHolderIfVisible(3)->Rect()->GetWorldCorners()[0].x;
    const float x4 = grid->GetCellViewsHolderIfVisible(4)->Rect()->GetWorldCorners()[0].x;
    EXPECT_FLOAT_EQ(x4 - x3, 200.0f);
}

TEST_F(ListTest, ListDataKeepsTheListInStep)
{
    list->AddTemplate(RowTemplate("Row", 100));
    ListData<std::string> data(list);
    // Removes the fixture's handler, which would write "Row n" into the same labels. The new one
    // reads from data, so data has to outlive any further binding.
    SignalTestPeer::Clear(list->ItemBound());
    list->ItemBound().Add([&data](ListViewsHolder& holder)
                          { holder.Find<UIText>("Label")->SetText(data[holder.ItemIndex()]); });
    data.ResetItems({"a", "b", "c"});
    EXPECT_EQ(list->ItemsCount(), 3);
    data.InsertItemsAtStart({"z"});
    EXPECT_EQ(list->GetItemViewsHolderIfVisible(0)->Find<UIText>("Label")->Text(), "z");
    // The items are z, a, b, c at this point; taking two from index 1 leaves z and c.
    data.RemoveItems(1, 2);
    EXPECT_EQ(list->ItemsCount(), 2);
    EXPECT_EQ(list->GetItemViewsHolderIfVisible(1)->Find<UIText>("Label")->Text(), "c");
    testing_support::LogCapture log;
    // Only one item follows index 1, so the call is refused as a whole instead of removing what it
    // can.
    data.RemoveItems(1, 5);
    EXPECT_TRUE(log.HasError("ListData::RemoveItems"));
    EXPECT_EQ(data.Count(), 2);
}

TEST(ListRangeTest, RangesAreJudgedWithoutOverflow)
{
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    struct Case
    {
        int index, count, size;
        bool inside;
    };
    // An empty range at the very end, such as {3, 0, 3}, is inside, but one starting past the end
    // is not. For {Max, 1, 3} the sum index + count overflows int, which is undefined for signed
    // values, so a check must not rely on that sum.
    const Case cases[] = {
        {0, 0, 0, true},    {0, 3, 3, true},     {1, 2, 3, true},      {3, 0, 3, true},
        {1, 3, 3, false},   {4, 0, 3, false},    {-1, 1, 3, false},    {1, -1, 3, false},
        {1, Max, 3, false}, {Max, 1, 3, false},  {Max, Max, 3, false}, {2, Min, 3, false},
        {Min, 4, 3, false}, {0, Max, Max, true}, {1, Max, Max, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRangeInList(c.index, c.count, c.size), c.inside)
            << c.index << " + " << c.count << " of " << c.size;
}

TEST_F(ListTest, HugeRemovalsAreRefusedAndChangeNothing)
{
    list->AddTemplate(RowTemplate("Row", 100));
    ListData<std::string> data(list);
    data.ResetItems({"a", "b", "c"});
    constexpr int Max = std::numeric_limits<int>::max();
    testing_support::LogCapture log;
    // If 1 + Max wrapped to a negative number it would look smaller than the size and pass a
    // simple check.
    data.RemoveItems(1, Max);
    data.RemoveItems(Max, 1);
    // The smallest int has no positive counterpart in int, so negating it is no way to handle it.
    data.RemoveItemsFromEnd(std::numeric_limits<int>::min());
    // One error per call: the refusal comes from ListData alone, without a second one from the
    // list.
    EXPECT_EQ(log.ErrorCount(), 3u);
    EXPECT_TRUE(log.HasError("ListData::RemoveItems"));
    EXPECT_EQ(data.List(), (std::vector<std::string>{"a", "b", "c"}));
    // The list itself refuses the same.
    log.Clear();
    list->RemoveItems(1, Max);
    EXPECT_TRUE(log.HasError("RecyclingListView::RemoveItems"));
    EXPECT_EQ(list->ItemsCount(), 3);
}

TEST_F(UiTest, HorizontalListRunsFromLeftToRight)
{
    UIContent::RegisterComponents();
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* view = MakeRect("Strip", canvas, {0, 0}, {1000, 200});
    auto* list = view->AddComponent<RecyclingListView>();
    GameObject* content = MakeRect("Content", view, {0, 0}, {0, 200});
    list->SetContent(content->GetRectTransform());
    list->SetOrientation(RecyclingListView::Orientation::Horizontal);
    list->AddTemplate(RowTemplate("Cell", 100));
    // Sets the length of a cell along the scroll direction, so cells are 250 wide whatever width
    // the template gives.
    list->SetDefaultItemSize(250);
    list->SetSpacing(10);
    UISystem::UpdateLayout();
    list->ResetItems(30);
    // The fourth cell runs from 780 to 1030 and is cut by the edge of the 1000 wide view, yet it
    // counts as visible.
    EXPECT_EQ(list->VisibleItemsCount(), 4) << "cells start at 0, 260, 520, 780";
    EXPECT_FLOAT_EQ(list->ContentLength(), 30 * 250 + 29 * 10);
    list->ScrollTo(10);
    // Ten cells with their gaps come before item 10: 10 * (250 + 10) = 2600.
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 2600.0f);
    ListViewsHolder* holder = list->GetItemViewsHolderIfVisible(10);
    ASSERT_NE(holder, nullptr);
    // The strip is centred on x = 540 and 1000 wide, so its left edge, where the cell has to sit,
    // is at 40.
    EXPECT_NEAR(holder->Rect()->GetWorldCorners()[0].x, 540.0f - 500.0f, 1e-2f);
    // The position is a share of the distance that can be scrolled, which is the content length
    // less the view: 7790 - 1000 = 6790.
    EXPECT_FLOAT_EQ(list->NormalizedPositionAlongAxis(), 2600.0f / (7790.0f - 1000.0f));
}

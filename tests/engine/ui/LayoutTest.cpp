/*
 * Builds small UI trees, lets the layout system place them and compares the resulting rectangles.
 * A test sets up a group and its children, calls UISystem::UpdateLayout(), then reads positions
 * through FromTopLeft(), which turns pivot-based rectangles into offsets from the parent's
 * top-left corner. Changing a group or a child afterwards needs another update before the
 * positions are read again. The last test skips the update, since it asks LayoutUtility for
 * preferred widths directly.
 */
#include "UiTestSupport.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::UiTest;

namespace
{

// Compares each side separately, so a failure tells which one is off; the label tells which child.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// The child's rectangle in its parent's space, measured from the parent's top-left corner
// (x right, y down), as layout groups place children.
Rect FromTopLeft(GameObject* child)
{
    // Rectangles are relative to their own pivot, so the child's local position is added first. In
    // a 1000 x 200 parent with a centred pivot the left edge is -500 and the top is 100; a child
    // whose left edge is at -490 and top at 95 gives (10, 5). Scale and rotation are ignored, and
    // the child must have a parent.
    RectTransform* rect = child->GetRectTransform();
    const Rect parent = child->Parent()->GetRectTransform()->Rect();
    const Vector3 local = rect->LocalPosition();
    const Rect own = rect->Rect();
    const float left = local.x + own.XMin() - parent.XMin();
    const float top = parent.YMax() - (local.y + own.YMax());
    return {left, top, own.width, own.height};
}

// Makes a child whose preferred size drives the layout; the 10 x 10 it starts with is a
// placeholder that the group overrides. A flexible width of -1 means none is set, so the child
// claims no share of the surplus.
LayoutElement* Sized(GameObject* parent, const std::string& name, float preferredWidth, float preferredHeight,
                     float flexible = -1)
{
    auto* element = UiTest::MakeRect(name, parent, {0, 0}, {10, 10})->AddComponent<LayoutElement>();
    element->SetPreferredWidth(preferredWidth);
    element->SetPreferredHeight(preferredHeight);
    element->SetFlexibleWidth(flexible);
    return element;
}

} // namespace

TEST_F(UiTest, HorizontalGroupPlacesChildrenWithPaddingAndSpacing)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* row = MakeRect("Row", canvas, {0, 0}, {1000, 200});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom.
    group->SetPadding({10, 20, 5, 15});
    group->SetSpacing(30);
    // Forced expansion would hand the free space to the children, and they would no longer keep
    // their preferred sizes.
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    Sized(row, "A", 100, 50);
    Sized(row, "B", 200, 80);
    Sized(row, "C", 50, 300);
    UISystem::UpdateLayout();

    // Each child starts after the one before plus the spacing: B at 10 + 100 + 30 = 140, C at 140
    // + 200 + 30 = 370. The inner height is 200 - 5 - 15 = 180, which cuts C down from 300.
    ExpectRect(FromTopLeft(row->Find("A")), Rect(10, 5, 100, 50), "A");
    ExpectRect(FromTopLeft(row->Find("B")), Rect(140, 5, 200, 80), "B");
    ExpectRect(FromTopLeft(row->Find("C")), Rect(370, 5, 50, 180), "clamped to the inner height");
    EXPECT_FLOAT_EQ(group->PreferredWidth(), 10 + 100 + 30 + 200 + 30 + 50 + 20);
    // The preferred height still uses C's full 300: it states what the group wants, not what it
    // got.
    EXPECT_FLOAT_EQ(group->PreferredHeight(), 300 + 5 + 15);
}

TEST_F(UiTest, HorizontalGroupSharesSurplusByFlexibleAndAligns)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* row = MakeRect("Row", canvas, {0, 0}, {600, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    Sized(row, "Fixed", 100, 100);
    Sized(row, "Flex", 100, 100, 1);
    UISystem::UpdateLayout();
    // The children prefer 200 of the 600, and the surplus of 400 goes to the one with a flexible
    // width: 100 + 400 = 500.
    ExpectRect(FromTopLeft(row->Find("Flex")), Rect(100, 0, 500, 100), "Flex");

    // Without flexible children the block is placed by the alignment.
    row->Find("Flex")->GetComponent<LayoutElement>()->SetFlexibleWidth(-1);
    group->SetChildAlignment(TextAnchor::UpperRight);
    UISystem::UpdateLayout();
    // The two children form a block 200 wide, pushed to the right edge: 600 - 200 = 400.
    ExpectRect(FromTopLeft(row->Find("Fixed")), Rect(400, 0, 100, 100), "Fixed");
}

TEST_F(UiTest, VerticalGroupWithFitterSizesToItsTexts)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* column = MakeRect("Column", canvas, {0, 0}, {400, 10});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    group->SetPadding({0, 0, 20, 20});
    group->SetChildForceExpandHeight(false);
    // The column starts only 10 high. The fitter replaces that with the group's preferred height,
    // which depends on the texts.
    column->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (const char* name : {"One", "Two"})
    {
        auto* text = MakeRect(name, column, {0, 0}, {10, 10})->AddComponent<UIText>();
        text->SetFontSize(50);
        text->SetText(std::string(name) == "One" ? "a" : "a\nb");
    }
    UISystem::UpdateLayout();
    // 50 px text: 60 per line; 20 + 60 + 10 + 120 + 20.
    EXPECT_FLOAT_EQ(column->GetRectTransform()->Rect().height, 230.0f);
    // The second text starts at 20 + 60 + 10 = 90. Only the expansion in height was turned off, so
    // it takes the full 400 width.
    ExpectRect(FromTopLeft(column->Find("Two")), Rect(0, 90, 400, 120), "Two");
}

TEST_F(UiTest, NestedGroupsLayOutChildrenFirst)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* outer = MakeRect("Outer", canvas, {0, 0}, {800, 800});
    auto* column = outer->AddComponent<VerticalLayoutGroup>();
    column->SetChildForceExpandHeight(false);
    column->SetChildForceExpandWidth(false);
    GameObject* inner = MakeRect("Inner", outer, {0, 0}, {10, 10});
    auto* row = inner->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(5);
    // Forced expansion would make the row flexible, and the column would stretch it.
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    Sized(inner, "A", 100, 40);
    Sized(inner, "B", 100, 60);
    UISystem::UpdateLayout();
    // The row's 100 + 5 + 100 = 205 by 60 comes from its own children, so their sizes have to be
    // known before the column can size the row.
    EXPECT_EQ(FromTopLeft(inner), Rect(0, 0, 205, 60));
}

TEST_F(UiTest, IgnoredAndInactiveChildrenAreLeftOut)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* row = MakeRect("Row", canvas, {0, 0}, {1000, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    Sized(row, "A", 100, 100);
    Sized(row, "Ignored", 100, 100)->SetIgnoreLayout(true);
    Sized(row, "Hidden", 100, 100)->GetGameObject()->SetActive(false);
    Sized(row, "B", 100, 100);
    UISystem::UpdateLayout();
    // B follows A directly at 100. A slot kept for either left-out child would push it to 200 or
    // more.
    EXPECT_FLOAT_EQ(FromTopLeft(row->Find("B")).x, 100.0f);
    EXPECT_EQ(group->RectChildren().size(), 2u);
}

TEST_F(UiTest, GridPlacesCellsInRowsFromItsStartCorner)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* area = MakeRect("Grid", canvas, {0, 0}, {500, 500});
    auto* grid = area->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 20});
    grid->SetPadding({5, 0, 7, 0});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    for (int i = 0; i < 7; ++i)
        MakeRect("Cell" + std::to_string(i), area, {0, 0}, {1, 1});
    UISystem::UpdateLayout();
    // Columns are 100 + 10 = 110 apart and rows 50 + 20 = 70. Cell4 is column 1 of row 1: x = 5 +
    // 110 = 115, y = 7 + 70 = 77. Cell6 opens row 2 at y = 7 + 140 = 147.
    ExpectRect(FromTopLeft(area->Find("Cell0")), Rect(5, 7, 100, 50), "Cell0");
    ExpectRect(FromTopLeft(area->Find("Cell4")), Rect(115, 77, 100, 50), "Cell4");
    ExpectRect(FromTopLeft(area->Find("Cell6")), Rect(5, 147, 100, 50), "Cell6");
    // Seven cells in three columns make three rows; the 20 taken off is the spacing that does not
    // follow the last row.
    EXPECT_FLOAT_EQ(grid->PreferredHeight(), 7 + 3 * 70 - 20);

    grid->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    UISystem::UpdateLayout();
    // The first cell moves to the third column, 2 * 110 = 220 further right. The block of columns
    // itself stays at the left padding.
    EXPECT_FLOAT_EQ(FromTopLeft(area->Find("Cell0")).x, 5 + 220.0f);
}

TEST_F(UiTest, FlexibleGridFitsAsManyColumnsAsTheWidthHolds)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* area = MakeRect("Grid", canvas, {0, 0}, {350, 500});
    auto* grid = area->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    for (int i = 0; i < 5; ++i)
        MakeRect("Cell" + std::to_string(i), area, {0, 0}, {1, 1});
    UISystem::UpdateLayout();
    // 350 holds three columns of 100, so the fourth cell opens the second row.
    ExpectRect(FromTopLeft(area->Find("Cell3")), Rect(0, 100, 100, 100), "Cell3");
}

TEST_F(UiTest, LayoutPropertyTakesTheHighestPriority)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* object = MakeRect("Text", canvas, {0, 0}, {500, 100});
    auto* text = object->AddComponent<UIText>();
    text->SetFontSize(20);
    text->SetText("abcd");
    // With no LayoutElement yet, the text supplies the width: four characters at 10 each for a 20
    // px font.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(object->GetRectTransform()), 40.0f);
    auto* element = object->AddComponent<LayoutElement>();
    element->SetPreferredWidth(300);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(object->GetRectTransform()), 300.0f);
    // A disabled element no longer counts, so the answer falls back to the text's own width.
    element->SetEnabled(false);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(object->GetRectTransform()), 40.0f);
}

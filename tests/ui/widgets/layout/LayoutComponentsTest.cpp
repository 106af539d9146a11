/*
 * Checks the components that place things by themselves: a collapsible column, anchors and scroll
 * views that adapt to the screen height, and a container that wraps its cells into rows. None of
 * them is told to lay out. The tests change an active flag, the screen or a field, run one or two
 * frames and read the positions that result. Fields are filled in before the first frame runs, so
 * the components work from complete settings.
 */
#include "ui/widgets/WidgetTestSupport.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "ui/widgets/dev/DevelopmentKeys.h"
#include "ui/widgets/layout/AutoShowItemsComp.h"
#include "ui/widgets/layout/CustomAnchor.h"
#include "ui/widgets/layout/CustomContent.h"
#include "ui/widgets/layout/CustomScrollViewAdapter.h"

#include <gtest/gtest.h>

using namespace engine;
using widgets_test::WidgetTest;

namespace
{

// A column of four 100-high items on a 500-high background with its arrow button.
class ColumnTest : public WidgetTest
{
public:
    // The items sit at y = 200, 100, 0 and -100, a step equal to their height. The background is
    // 500 high, 400 for the items and 100 over. The arrow is only placed under the background and
    // not handed to the column, which has to find it.
    void SetUp() override
    {
        WidgetTest::SetUp();
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* root = MakeRect("Column", canvas, {0, 0}, {200, 500});
        background = MakeRect("Bg", root, {0, 0}, {200, 500});
        arrow = MakeUIButton("Arrow", background, {0, -200}, {50, 50});
        for (int i = 0; i < 4; ++i)
            items.push_back(MakeRect("Item" + std::to_string(i), root,
                                     {0, 200.0f - 100.0f * static_cast<float>(i)}, {200, 100}));
        // The scope lasts until SetUp returns, so the item list and the background are assigned
        // while it is still open.
        BuildScope scope;
        column = root->AddComponent<AutoShowItemsComp>();
        for (GameObject* item : items)
            column->Items.push_back(item);
        column->ItemsBgRectTransform = background->GetRectTransform();
    }

    float BackgroundHeight() const { return background->GetRectTransform()->SizeDelta().y; }
    float Y(int index) const
    {
        return items[static_cast<std::size_t>(index)]->GetTransform()->LocalPosition().y;
    }

    GameObject* background = nullptr;
    UIButton* arrow = nullptr;
    std::vector<GameObject*> items;
    AutoShowItemsComp* column = nullptr;
};

} // namespace

TEST_F(ColumnTest, CollapsingKeepsTheFirstShownItemAndShrinksTheBackground)
{
    Backend().RunFrames(2);
    EXPECT_FLOAT_EQ(column->item2Len, 100.0f);
    EXPECT_FLOAT_EQ(BackgroundHeight(), 500.0f);
    EXPECT_EQ(column->arrowBtn, arrow);

    // The press lands where the fixture put the arrow, so this goes through the real button and
    // not through SetIsUp.
    Press(Screen({0, -200}));
    Backend().RunFrames(1);
    EXPECT_TRUE(column->IsUp());
    EXPECT_TRUE(items[0]->ActiveSelf());
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(items[static_cast<std::size_t>(i)]->ActiveSelf());
    // Three of the four items are gone, and the background loses 100 for each: 500 - 3 * 100 =
    // 200. The arrow is turned by half a circle.
    EXPECT_FLOAT_EQ(BackgroundHeight(), 200.0f);
    EXPECT_NEAR(arrow->GetTransform()->LocalEulerAngles().z, 180.0f, 1e-3f);

    // Opening from code must restore the same height and arrow angle as at the start.
    column->SetIsUp(false);
    Backend().RunFrames(1);
    EXPECT_FLOAT_EQ(BackgroundHeight(), 500.0f);
    EXPECT_NEAR(arrow->GetTransform()->LocalEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(ColumnTest, HiddenItemsLeaveTheirSlotToTheNextOnes)
{
    Backend().RunFrames(2);
    // The item is switched off directly and the column is not told; it has to notice within the
    // next frame. Items 2 and 3 each move up one slot, to 100 and 0, and the background shrinks by
    // one item to 400.
    items[1]->SetActive(false);
    Backend().RunFrames(1);
    EXPECT_FLOAT_EQ(Y(0), 200.0f);
    EXPECT_FLOAT_EQ(Y(2), 100.0f);
    EXPECT_FLOAT_EQ(Y(3), 0.0f);
    EXPECT_FLOAT_EQ(BackgroundHeight(), 400.0f);
    // Collapsed with the first item hidden, the first shown one stays.
    items[0]->SetActive(false);
    column->SetIsUp(true);
    Backend().RunFrames(1);
    EXPECT_TRUE(items[2]->ActiveSelf());
    EXPECT_FALSE(items[3]->ActiveSelf());
    // Item 2 is now the first one shown, so it takes the top slot at 200.
    EXPECT_FLOAT_EQ(Y(2), 200.0f);
}

#if GAME_DEVELOPMENT
TEST_F(ColumnTest, DevelopmentKeyHHidesARandomItem)
{
    Backend().RunFrames(2);
    // One key press hides one item. The three extra frames below show that the press is used up
    // and does not hide another item on each frame.
    DevelopmentKeys::KeyDown('h');
    Backend().RunFrames(1);
    int shown = 0;
    for (GameObject* item : items)
        shown += item->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    Backend().RunFrames(3);
    shown = 0;
    for (GameObject* item : items)
        shown += item->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    // The key state is static and would outlive the test, so it is cleared here.
    DevelopmentKeys::Clear();
}
#endif

TEST_F(WidgetTest, AnchorsAndScrollViewsFollowATallScreen)
{
    // shift is the height beyond 1920: 2340 - 1920 = 420. At 1920 nothing moves, which shows that
    // the components add only the surplus.
    struct Case
    {
        int height;
        float shift;
    };
    for (const Case c : {Case{2340, 420.0f}, Case{1920, 0.0f}})
    {
        Backend().SetScreenSize(1080, c.height);
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* top = MakeRect("Top", canvas, {0, 800}, {10, 10});
        // The depth of 3 is there to be reset: the anchor must leave z at 0, even on the screen
        // that needs no shift.
        top->GetTransform()->SetLocalPosition({5, 800, 3});
        top->AddComponent<CustomAnchor>()->Dir = CustomAnchor::Direct::Top;
        GameObject* bottom = MakeRect("Bottom", canvas, {0, -800}, {10, 10});
        bottom->AddComponent<CustomAnchor>()->Dir = CustomAnchor::Direct::Bottom;
        GameObject* left = MakeRect("Left", canvas, {-400, 0}, {10, 10});
        left->GetTransform()->SetLocalPosition({-400, 0, 7});
        left->AddComponent<CustomAnchor>()->Dir = CustomAnchor::Direct::Left;
        GameObject* scroll = MakeRect("Scroll", canvas, {0, 0}, {900, 1200});
        scroll->AddComponent<CustomScrollViewAdapter>();
        Backend().RunFrames(1);
        SCOPED_TRACE(c.height);
        EXPECT_NEAR(top->GetTransform()->LocalPosition().y, 800.0f + c.shift, 1e-2f);
        EXPECT_EQ(top->GetTransform()->LocalPosition().z, 0.0f);
        EXPECT_NEAR(bottom->GetTransform()->LocalPosition().y, -800.0f - c.shift, 1e-2f);
        // The width is 1080 in both cases, so the left anchor keeps its x and only its depth is
        // reset.
        EXPECT_NEAR(left->GetTransform()->LocalPosition().x, -400.0f, 1e-2f);
        EXPECT_EQ(left->GetTransform()->LocalPosition().z, 0.0f);
        // The scroll view grows by the full surplus, 1200 + 420 = 1620, and keeps its width.
        EXPECT_NEAR(scroll->GetRectTransform()->SizeDelta().y, 1200.0f + c.shift, 1e-2f);
        EXPECT_FLOAT_EQ(scroll->GetRectTransform()->SizeDelta().x, 900.0f);
        // Each pass builds its own canvas for its screen size, so the old one is removed before
        // the size changes.
        GameObject::Destroy(canvas);
        Backend().RunFrames(1);
    }
}

TEST_F(WidgetTest, CustomContentWrapsRowsWhenTheWidthRunsOut)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* view = MakeRect("Scroll", canvas, {0, 0}, {500, 800});
    GameObject* content = MakeRect("Content", view, {0, 0}, {500, 0});
    for (int i = 0; i < 5; ++i)
        MakeRect("Cell" + std::to_string(i), content, {0, 0}, {200, 100});
    CustomContent* layout = nullptr;
    {
        // Parent view, padding and spacing are set while the scope is open. Once it has closed,
        // the start position is already known without a frame: the left edge of a 500 wide view,
        // -250.
        BuildScope scope;
        layout = content->AddComponent<CustomContent>();
        layout->ParentScrollViewRectTrans = view->GetRectTransform();
        layout->PaddingLeft = 50.0f;
        layout->Spacing = {0, 20};
    }
    EXPECT_FLOAT_EQ(layout->startHorLocalPosX, -250.0f);
    Backend().RunFrames(2);
    // 450 wide: two cells fit, the third opens a row.
    const auto at = [content](int i)
    { return content->GetChild(static_cast<std::size_t>(i))->GetRectTransform()->AnchoredPosition(); };
    // Within a row the cells are 200 apart, their own width, as the horizontal spacing is 0.
    // Between rows y changes by the cell height plus the spacing, 100 + 20, from -50 to 70.
    EXPECT_EQ(at(0), (Vector2{-50, -50}));
    EXPECT_EQ(at(1), (Vector2{150, -50}));
    EXPECT_EQ(at(2), (Vector2{0, 70}));
    EXPECT_EQ(at(3), (Vector2{-50, 70}));
    EXPECT_EQ(layout->nowChildCount, 5);
    EXPECT_FLOAT_EQ(content->GetRectTransform()->SizeDelta().y, 120.0f);
}

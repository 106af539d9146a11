/*
 * Covers a button bar tied to a three-page view. A tap presses or releases a button, tweens its
 * width and colours it, and also turns the page; the page view then reports its index back to the
 * group, which sends its notifications again. The fixture records each of them as "ID:pressed", so
 * tests can compare exact sequences, while widths and page positions need frames to settle. The
 * last tests attach menu items that follow the same buttons.
 */
#include "ui/widgets/PagesTestSupport.h"

#include "engine/graphics/Sprite.h"
#include "engine/ui/Canvas.h"
#include "support/EventRecorder.h"
#include "ui/widgets/pages/MenuContentItem.h"
#include "ui/widgets/pages/MyScrollViewBtnGroup.h"
#include "ui/widgets/pages/SliderMenuBtnItem.h"

#include <gtest/gtest.h>

using namespace engine;
using widgets_test::WidgetTest;

namespace
{

const Color Select = Color::Yellow();
const Color Normal = Color::Grey();

// A bottom bar of three 100 x 50 buttons over a three-page view, its notifications recorded.
class ButtonGroupTest : public WidgetTest
{
public:
    // The buttons are made as children of the bar before the group is added to it. The group is
    // never handed a list, it collects them itself.
    void SetUp() override
    {
        WidgetTest::SetUp();
        canvas = MakeCanvas("Canvas");
        pages = widgets_test::MakePages(canvas, 3, true, {0, 400});
        GameObject* bar = MakeRect("Bar", canvas, {0, -600}, {600, 50});
        for (int i = 0; i < 3; ++i)
            buttons.push_back(MakeUIButton("Btn" + std::to_string(i), bar,
                                           {-200.0f + 200.0f * static_cast<float>(i), 0}, {100, 50}));
        BuildScope scope;
        group = bar->AddComponent<MyScrollViewBtnGroup>();
        group->pageView = pages;
        group->CellSelectColor = Select;
        group->ClellNormalColor = Normal;
        group->OnBtnClickEvent.Add([this](UIButton* btn, bool pressed)
                                   { recorder.Record(btn->ID, pressed); });
    }

    void TapButton(int index)
    {
        // Repeats the placement from SetUp: index 2 gives x = -200 + 400 = 200, at the bar's
        // height of -600. Move the bar or its buttons and this has to follow.
        Press(Screen({-200.0f + 200.0f * static_cast<float>(index), -600}));
        // Past the 0.2-second width tweens and the click cooldown.
        Backend().RunFrames(14);
    }

    float Width(int index) const
    {
        // Reads the width as it is now, so in the middle of a tween it lies between 100 and 132.
        return buttons[static_cast<std::size_t>(index)]->GetRectTransform()->Rect().width;
    }
    Color ColorOf(int index) const
    {
        return buttons[static_cast<std::size_t>(index)]->GetGameObject()->GetComponent<Image>()->Color();
    }

    GameObject* canvas = nullptr;
    PageView* pages = nullptr;
    std::vector<UIButton*> buttons;
    MyScrollViewBtnGroup* group = nullptr;
    testing_support::EventRecorder recorder;
};

} // namespace

// IDs follow the order in which the buttons were created, and other tests rely on that when they
// read an event's ID as an index into buttons.
TEST_F(ButtonGroupTest, GroupNumbersItsButtonsAndKeepsTheCellSize)
{
    ASSERT_EQ(group->btns.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(group->btns[static_cast<std::size_t>(i)]->ID, i);
    EXPECT_EQ(group->cellSize, (Vector2{100, 50}));
}

TEST_F(ButtonGroupTest, TappingTheSameButtonTwicePressesAndReleasesIt)
{
    TapButton(0);
    // The page view reports the index back: listeners hear the pass twice.
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"1:0", "2:0", "0:1", "1:0", "2:0", "0:1"}));
    EXPECT_NEAR(Width(0), 132.0f, 1e-3f);
    EXPECT_EQ(ColorOf(0), Select);
    EXPECT_EQ(ColorOf(1), Normal);
    EXPECT_EQ(group->lastBtn, buttons[0]);
    EXPECT_TRUE(group->curBtnPressed);

    // Without clearing, the six events of the first tap would precede those of the second.
    recorder.Clear();
    TapButton(0);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"1:0", "2:0", "0:0", "1:0", "2:0", "0:0"}));
    EXPECT_NEAR(Width(0), 100.0f, 1e-3f);
    EXPECT_EQ(ColorOf(0), Normal);
    EXPECT_FALSE(group->curBtnPressed);
    // Releasing the button does not turn the page back or away; the view stays on page 0.
    EXPECT_EQ(pages->curIndex, 0);
}

TEST_F(ButtonGroupTest, TappingAnotherButtonReleasesThePressedOne)
{
    TapButton(0);
    recorder.Clear();
    TapButton(2);
    // Only the two ends are compared: the old button is released before anything else, and the
    // press of the new one comes last, also after the page view's report.
    EXPECT_EQ(recorder.Events().front(), "0:0");
    EXPECT_EQ(recorder.Events().back(), "2:1");
    EXPECT_NEAR(Width(0), 100.0f, 1e-3f);
    EXPECT_NEAR(Width(2), 132.0f, 1e-3f);
    EXPECT_EQ(pages->curIndex, 2);
    // The frames run by TapButton cover the width tweens; the page glide gets 60 more to reach the
    // last page at 1.0.
    Backend().RunFrames(60);
    EXPECT_NEAR(pages->rect->HorizontalNormalizedPosition(), 1.0f, 1e-3f);
}

// Valid indices are 0 to 2, so 3 is the first one past the end. The call with 1 afterwards shows
// that the ignored calls left the group usable.
TEST_F(ButtonGroupTest, SelectBtnPastTheButtonsDoesNothing)
{
    group->SelectBtn(3);
    group->SelectBtn(7);
    EXPECT_TRUE(recorder.Events().empty());
    group->SelectBtn(1);
    EXPECT_EQ(recorder.Events().back(), "1:1");
}

// A redirect resets the bar and presses a page in one go: the button that was pressed before
// is still wide then, and the page view's report back must not release it again.
TEST_F(ButtonGroupTest, ResetThenSelectInOneFrameKeepsEvenTheWideButtonPressed)
{
    TapButton(1);
    recorder.Clear();
    // No frame runs between the two calls, so button 1 still has its pressed width of 132 when it
    // is selected again.
    group->ResetAllBtn();
    group->SelectBtn(1);
    EXPECT_TRUE(group->curBtnPressed);
    EXPECT_EQ(group->lastBtn, buttons[1]);
    EXPECT_EQ(recorder.Events().back(), "1:1");
    // Long enough for the shrink begun by the reset to finish, had the selection not replaced it.
    Backend().RunFrames(20);
    EXPECT_NEAR(Width(1), 132.0f, 1e-3f);
    EXPECT_EQ(ColorOf(1), Select);
}

TEST_F(ButtonGroupTest, ADragEndingOnAPageSelectsItsButtonOnce)
{
    Backend().RunFrames(1);
    // 0.9 is 0.1 from page 2 at 1.0 and 0.4 from page 1 at 0.5, so the drag ends on page 2.
    pages->rect->SetHorizontalNormalizedPosition(0.9f);
    PointerEventData data;
    pages->OnEndDrag(data);
    // A single pass, unlike a tap: here the page view's report is the only trigger, with no pass
    // by the group before it.
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"0:0", "1:0", "2:1"}));
}

TEST_F(ButtonGroupTest, ResetAllBtnShrinksEveryButtonFromWide)
{
    TapButton(1);
    recorder.Clear();
    group->ResetAllBtn();
    // Each button gets a release, pressed before or not, in index order.
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"0:0", "1:0", "2:0"}));
    EXPECT_EQ(group->lastBtn, nullptr);
    Backend().RunFrames(1);
    // Buttons that were normal jump wide and shrink back too.
    EXPECT_GT(Width(0), 110.0f);
    Backend().RunFrames(20);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(Width(i), 100.0f, 1e-3f);
        EXPECT_EQ(ColorOf(i), Normal);
    }
}

TEST_F(ButtonGroupTest, DoValueHandsEveryValueToTheUpdate)
{
    std::vector<float> values;
    group->DoValue(
        2.0f, 4.0f, [&values](float v) { values.push_back(v); }, 0.1f);
    Backend().RunFrames(10);
    ASSERT_FALSE(values.empty());
    // The last value must be the exact end, and the first already lies past the start of 2.
    EXPECT_FLOAT_EQ(values.back(), 4.0f);
    EXPECT_GT(values.front(), 2.0f);
    // An empty update function has to be tolerated. The frames after it matter, because the tween
    // would call it only while running.
    group->DoValue(0.0f, 1.0f, nullptr, 0.1f);
    Backend().RunFrames(10);
}

// The drawer rests at y = -300 and opens to MoveToY = 100 when button 1, matching its Index, is
// pressed. Opening also hides the attributes object and enables the canvas on the drawer's parent;
// closing reverts both.
TEST_F(ButtonGroupTest, MenuItemSlidesItsDrawerWithItsButton)
{
    GameObject* holder = MakeRect("MenuCanvas", canvas, {0, 0}, {600, 600});
    auto* drawerCanvas = holder->AddComponent<Canvas>();
    GameObject* drawer = MakeRect("Drawer", holder, {0, -300}, {600, 400});
    GameObject* attributes = MakeRect("Attributes", canvas, {0, 0}, {10, 10});
    MenuContentItem* item = nullptr;
    {
        BuildScope scope;
        item = drawer->AddComponent<MenuContentItem>();
        item->Index = 1;
        item->BtnGroup = group;
        item->MoveToY = 100.0f;
        item->BattleAttributesContent = attributes;
    }
    Backend().RunFrames(1);
    // The canvas is off while the drawer is closed, from the first frame on.
    EXPECT_FALSE(drawerCanvas->Enabled());

    TapButton(1);
    Backend().RunFrames(40);
    EXPECT_NEAR(drawer->GetRectTransform()->AnchoredPosition().y, 100.0f, 1e-3f);
    EXPECT_FALSE(attributes->ActiveSelf());
    EXPECT_TRUE(drawerCanvas->Enabled());

    TapButton(1);
    // Both have switched back within the frames TapButton runs; the slide down is given 20 more
    // before its end is checked.
    EXPECT_TRUE(attributes->ActiveSelf());
    EXPECT_FALSE(drawerCanvas->Enabled());
    Backend().RunFrames(20);
    EXPECT_NEAR(drawer->GetRectTransform()->AnchoredPosition().y, -300.0f, 1e-3f);

    // Closed again before the upward switch: the switch must not act afterwards.
    item->Show(true);
    Backend().RunFrames(3);
    item->Show(false);
    // Outlasts the opening slide, so a switch left over from it would have shown up in the checks
    // below.
    Backend().RunFrames(30);
    EXPECT_TRUE(attributes->ActiveSelf());
    EXPECT_FALSE(drawerCanvas->Enabled());
    EXPECT_NEAR(drawer->GetRectTransform()->AnchoredPosition().y, -300.0f, 1e-3f);

    // Other buttons leave it alone.
    TapButton(2);
    EXPECT_NEAR(drawer->GetRectTransform()->AnchoredPosition().y, -300.0f, 1e-3f);
}

TEST_F(ButtonGroupTest, MenuItemWithoutGroupOrCanvasStillWorks)
{
    GameObject* drawer = MakeRect("Drawer", canvas, {0, -300}, {600, 400});
    auto* item = drawer->AddComponent<MenuContentItem>();
    item->Index = 0;
    Backend().RunFrames(1);
    // Index matches the tapped button, but without a BtnGroup the item hears nothing and the
    // drawer stays down.
    TapButton(0);
    EXPECT_NEAR(drawer->GetRectTransform()->AnchoredPosition().y, -300.0f, 1e-3f);
    item->Show(true);
    Backend().RunFrames(40);
    // MoveToY is left unset here, and the open drawer ends at 0.
    EXPECT_NEAR(drawer->GetRectTransform()->AnchoredPosition().y, 0.0f, 1e-3f);
}

// The item swaps the sprite of one image between those of two others. The three images exist under
// the button before the component is added, and no reference is passed to it.
TEST_F(ButtonGroupTest, MenuButtonItemSwapsItsPicture)
{
    GameObject* button = buttons[1]->GetGameObject();
    Image* item = MakeImage("Item", button, {0, 0}, {10, 10});
    Image* selected = MakeImage("ItemSelected", button, {0, 0}, {10, 10});
    Image* normal = MakeImage("ItemNormal", button, {0, 0}, {10, 10});
    selected->SetSprite(Sprite::Placeholder("on", Color::Green(), {2, 2}));
    normal->SetSprite(Sprite::Placeholder("off", Color::Red(), {2, 2}));
    button->AddComponent<SliderMenuBtnItem>();
    Backend().RunFrames(1);

    TapButton(1);
    EXPECT_EQ(item->Sprite(), selected->Sprite());
    TapButton(1);
    EXPECT_EQ(item->Sprite(), normal->Sprite());
    // Button 1 is already released, so the release it gets when another button is tapped must
    // leave the normal picture in place.
    TapButton(2);
    EXPECT_EQ(item->Sprite(), normal->Sprite());
}

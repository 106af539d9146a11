/*
 * Covers a tab bar together with the controller that shows the contents belonging to the chosen
 * tab. A choice comes from a tap or from SlideTo; the group then colours the labels, moves the
 * cursor and fires its click event, and the contents whose Index equals the tab become active
 * while the others are hidden. Events, colours and visibility are checked right after the call,
 * but the cursor needs time to arrive.
 */
#include "ui/widgets/WidgetTestSupport.h"

#include "engine/core/Transform.h"
#include "support/EventRecorder.h"
#include "ui/text/MyText.h"
#include "ui/widgets/pages/SliderBtnContentItem.h"
#include "ui/widgets/pages/SliderBtnGroupComp.h"
#include "ui/widgets/pages/SliderContentsCtrl.h"

#include <gtest/gtest.h>

using namespace engine;
using widgets_test::WidgetTest;

namespace
{

const Color Select = Color::Yellow();
const Color Normal = Color::Grey();

// Three tabs with labels and a cursor over three contents (two for tab 1).
class SliderMenuTest : public WidgetTest
{
public:
    // The whole tree, with the stray content already inactive, is built before the group and the
    // controller are added, because both gather their parts from it and are handed none.
    void SetUp() override
    {
        WidgetTest::SetUp();
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* menu = MakeRect("Menu", canvas, {0, 0}, {900, 1200});
        GameObject* bar = MakeRect("Tabs", menu, {0, 500}, {900, 100});
        GameObject* btns = MakeRect("Btns", bar, {0, 0}, {900, 100});
        GameObject* labels = MakeRect("BtnTxts", bar, {0, 0}, {900, 100});
        for (int i = 0; i < 3; ++i)
        {
            const float x = -300.0f + 300.0f * static_cast<float>(i);
            MakeUIButton("Tab" + std::to_string(i), btns, {x, 0}, {200, 100});
            texts.push_back(
                MakeRect("Txt" + std::to_string(i), labels, {x, 0}, {200, 100})->AddComponent<MyText>());
            // Labels lie over the buttons; the touches must reach the buttons.
            texts.back()->SetRaycastTarget(false);
        }
        cursor = MakeRect("SliderCursor", bar, {-300, -40}, {200, 10});
        // Tab 1 appears twice, so contents has four entries for three tabs, and an entry's
        // position differs from its tab after the second one: tab 2 is entry 3.
        for (int index : {0, 1, 1, 2})
        {
            contents.push_back(
                MakeRect("Content", menu, {0, 0}, {900, 1000})->AddComponent<SliderBtnContentItem>());
            contents.back()->Index = index;
        }
        // An inactive content is not one of the menu's.
        stray = MakeRect("Stray", menu, {0, 0}, {10, 10})->AddComponent<SliderBtnContentItem>();
        stray->GetGameObject()->SetActive(false);

        BuildScope scope;
        group = bar->AddComponent<SliderBtnGroupComp>();
        group->SelectColor = Select;
        group->NormalColor = Normal;
        ctrl = menu->AddComponent<SliderContentsCtrl>();
        group->OnBtnClickEvent.Add([this](UIButton* btn) { recorder.Record("tab", btn->ID); });
    }

    // One flag for each entry of contents, in creation order and not per tab. Choosing tab 1
    // therefore gives {false, true, true, false}; the stray is not included.
    std::vector<bool> Shown() const
    {
        std::vector<bool> out;
        for (SliderBtnContentItem* item : contents)
            out.push_back(item->GetGameObject()->ActiveSelf());
        return out;
    }

    std::vector<MyText*> texts;
    GameObject* cursor = nullptr;
    std::vector<SliderBtnContentItem*> contents;
    SliderBtnContentItem* stray = nullptr;
    SliderBtnGroupComp* group = nullptr;
    SliderContentsCtrl* ctrl = nullptr;
    testing_support::EventRecorder recorder;
};

} // namespace

TEST_F(SliderMenuTest, GroupFindsItsTabsLabelsAndCursor)
{
    ASSERT_EQ(group->btns.size(), 3u);
    EXPECT_EQ(group->btns[2]->ID, 2);
    EXPECT_EQ(group->btnTxts.size(), 3u);
    EXPECT_EQ(group->sliderCursor, cursor->GetTransform());
    // -1 stands for no tab chosen yet, which is why a first SlideTo to any valid tab counts as a
    // change.
    EXPECT_EQ(group->curIndex, -1);
    EXPECT_EQ(ctrl->items.size(), 4u);
}

TEST_F(SliderMenuTest, SlideToOnAFreshGroupChoosesTheTabAndItsContents)
{
    ctrl->SlideTo(1);
    EXPECT_EQ(recorder.Events(), std::vector<std::string>{"tab:1"});
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true, false}));
    EXPECT_FALSE(stray->GetGameObject()->ActiveSelf());
    EXPECT_EQ(texts[1]->Color(), Select);
    EXPECT_EQ(texts[0]->Color(), Normal);
    // The cursor shrinks to 0.85 in the call itself, before any frame, and grows back to 1 on its
    // way.
    EXPECT_EQ(cursor->GetTransform()->LocalScale(), Vector3::One() * 0.85f);
    Backend().RunSeconds(0.5);
    // Tab 1 sits at x = -300 + 300 = 0, while the cursor started at -300 over tab 0.
    EXPECT_EQ(cursor->GetTransform()->LocalPosition().x, 0.0f);
    EXPECT_NEAR(cursor->GetTransform()->LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(SliderMenuTest, TappingTheChosenTabDoesNothing)
{
    // The point of tab 2: x = -300 + 600 = 300, and the bar lies at y = 500.
    Press(Screen({300, 500}));
    Backend().RunSeconds(0.5);
    ASSERT_EQ(recorder.Events(), std::vector<std::string>{"tab:2"});
    const Vector3 cursorAt = cursor->GetTransform()->LocalPosition();
    Press(Screen({300, 500}));
    // Kept short on purpose: a restarted cursor move would still be under way after two frames and
    // show as a scale below 1.
    Backend().RunFrames(2);
    EXPECT_EQ(recorder.Events().size(), 1u);
    EXPECT_EQ(cursor->GetTransform()->LocalPosition(), cursorAt);
    EXPECT_EQ(cursor->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(SliderMenuTest, IndicesOutsideTheTabsAreIgnored)
{
    group->SlideTo(3);
    group->SlideTo(-1);
    EXPECT_TRUE(recorder.Events().empty());
    // With no valid choice made, the contents keep the state they were built in, all visible.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true}));
    // Show on the controller has no such range check: no content has Index 5, so all four are
    // hidden.
    ctrl->Show(5);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
}

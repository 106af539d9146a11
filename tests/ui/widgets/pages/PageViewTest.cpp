/*
 * Drives a PageView both directly, through its drag callbacks and PageTo, and through a simulated
 * finger drag. What a call sets at once (posList, curIndex, targethorizontal, notifications) is
 * checked right after it, while the glide to the target page shows only after the backend has run
 * frames.
 */
#include "ui/widgets/PagesTestSupport.h"

#include "support/EventRecorder.h"
#include "ui/widgets/pages/PageView.h"

#include <gtest/gtest.h>

using namespace engine;
using widgets_test::WidgetTest;

using widgets_test::MakePages;

// With n pages, page i sits at i / (n - 1): five pages give steps of 1 / 4 = 0.25.
TEST_F(WidgetTest, PagePositionsRunFromZeroToOne)
{
    GameObject* canvas = MakeCanvas("Canvas");
    EXPECT_EQ(MakePages(canvas, 5)->posList, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    // Without a fitter the content's own width counts.
    EXPECT_EQ(MakePages(canvas, 3, false)->posList, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    // A lone page sits at 0 rather than dividing zero by zero.
    EXPECT_EQ(MakePages(canvas, 1)->posList, (std::vector<float>{0.0f}));
    EXPECT_TRUE(MakePages(canvas, 0)->posList.empty());
}

TEST_F(WidgetTest, DragEndSnapsToTheNearestPageLowerIndexOnATie)
{
    GameObject* canvas = MakeCanvas("Canvas");
    PageView* pages = MakePages(canvas, 5);
    UISystem::UpdateLayout();
    std::vector<int> notified;
    pages->OnIndexChangedNotify.Add([&notified](int index) { notified.push_back(index); });
    PointerEventData data;

    // 0.625 lies halfway between page 2 at 0.5 and page 3 at 0.75 and goes to the lower one. 0.63
    // is 0.13 from page 2 but 0.12 from page 3, so it goes up.
    const std::pair<float, int> cases[] = {{0.6f, 2}, {0.625f, 2}, {0.63f, 3},
                                           {0.1f, 0}, {0.95f, 4},  {0.0f, 0}};
    for (const auto& [position, page] : cases)
    {
        pages->OnBeginDrag(data);
        EXPECT_TRUE(pages->isDrag);
        pages->rect->SetHorizontalNormalizedPosition(position);
        // Stops the test if the view did not take the position, since the snap would then be
        // judged from a wrong start.
        ASSERT_NEAR(pages->rect->HorizontalNormalizedPosition(), position, 1e-4f);
        pages->OnEndDrag(data);
        EXPECT_EQ(pages->curIndex, page) << position;
        EXPECT_FALSE(pages->isDrag);
        // No frame runs in this loop, so only the chosen target is checked, not the arrival.
        EXPECT_FLOAT_EQ(pages->targethorizontal, pages->posList[static_cast<std::size_t>(page)]);
    }
    // Every drag end notifies, also when the page stays.
    EXPECT_EQ(notified, (std::vector<int>{2, 2, 3, 0, 4, 0}));
}

TEST_F(WidgetTest, PageToGlidesThereAndNotifiesOnlyWhenAsked)
{
    GameObject* canvas = MakeCanvas("Canvas");
    PageView* pages = MakePages(canvas, 5);
    std::vector<int> notified;
    pages->OnIndexChangedNotify.Add([&notified](int index) { notified.push_back(index); });
    Backend().RunFrames(2);
    // Nothing moves before the first page choice.
    EXPECT_TRUE(pages->isDrag);

    pages->PageTo(3, false);
    Backend().RunFrames(2);
    // Two frames in, the view must have left 0 without having reached 0.75, which tells a glide
    // from a jump.
    const float early = pages->rect->HorizontalNormalizedPosition();
    EXPECT_GT(early, 0.1f);
    EXPECT_LT(early, 0.7f);
    Backend().RunFrames(60);
    EXPECT_NEAR(pages->rect->HorizontalNormalizedPosition(), 0.75f, 1e-3f);
    EXPECT_TRUE(notified.empty());

    // Pages run from 0 to 4. Both calls ask for a notification, yet neither may send one or change
    // curIndex.
    pages->PageTo(7, true);
    pages->PageTo(-1, true);
    EXPECT_EQ(pages->curIndex, 3);
    EXPECT_TRUE(notified.empty());
    pages->PageTo(1, true);
    EXPECT_EQ(notified, std::vector<int>{1});
}

TEST_F(WidgetTest, AFingerDragEndsOnAPageAndTheViewSettlesThere)
{
    GameObject* canvas = MakeCanvas("Canvas");
    PageView* pages = MakePages(canvas, 5);
    Backend().RunFrames(1);
    int notified = -1;
    pages->OnIndexChangedNotify.Add([&notified](int index) { notified = index; });
    Backend().Drag(Screen({80, 0}), Screen({-220, 0}), 6);
    Backend().RunFrames(10);
    // The value indexes posList below, so the initial -1 must not get past this point.
    ASSERT_GE(notified, 1);
    Backend().RunFrames(90);
    EXPECT_NEAR(pages->rect->HorizontalNormalizedPosition(),
                pages->posList[static_cast<std::size_t>(notified)], 1e-3f);
}

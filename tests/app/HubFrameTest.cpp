#include "app/HubFixture.h"

#include "app/AppStart.h"
#include "ui/widgets/pages/MyScrollViewBtnGroup.h"

#include <gtest/gtest.h>

namespace hub_test
{
namespace
{

using HubFrameTest = HubFixture;

TEST_F(HubFrameTest, ABootShowsTheHubOpenAndAlwaysShownOverTheFightingBattle)
{
    MainPanelView* view = HubView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->AlwaysShow);
    EXPECT_TRUE(view->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(UI()->IsOpen(Hub()));
    EXPECT_EQ(view->GetGameObject(), AppStart::Instance()->MainPanel.Get());
    ASSERT_FALSE(UI()->StackedNames().empty());
    EXPECT_EQ(UI()->StackedNames().front(), "MainPanel");
    EXPECT_EQ(view->CurBottomBtnIndexIsPressing(), -1);
    EXPECT_NE(view->btnGroup, nullptr);
    EXPECT_NE(view->menuPageView, nullptr);
    EXPECT_NE(view->GloopSliderContentsCtrl(), nullptr);
    EXPECT_NE(view->ShopMenuSliderContentsCtrl(), nullptr);
    // Closing everything leaves the hub open.
    UI()->ClearPanel();
    RunFrames(2);
    EXPECT_TRUE(UI()->IsOpen(Hub()));
    EXPECT_TRUE(BattleRuns());
}

} // namespace
} // namespace hub_test

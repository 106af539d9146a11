/*
 * Renders the idle-reward screen and the extra-reward screen and checks the pixels of each shot.
 * Each test first brings the idle manager into a state with something to show, opens its screen,
 * takes the shot and hands shot and view to ExpectRewardView for the parts both screens share. The
 * test then checks the buttons that only its own screen has. The expected number of cells comes
 * from the manager's reward lists, so it follows whatever was rolled.
 */
#include "liveops/IdleScreenFixture.h"
#include "support/PanelShotFixture.h"

#include "engine/ui/Image.h"
#include "liveops/placement/ExtraPanel.h"
#include "liveops/placement/ExtraPanelParam.h"
#include "liveops/placement/ExtraPanelView.h"
#include "liveops/placement/PlacementPanel.h"
#include "liveops/placement/PlacementPanelParam.h"
#include "liveops/placement/PlacementPanelView.h"
#include "tables/rows/PlacementTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RewardItem.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace liveops_test
{
namespace
{

// The idle-reward screens in a real window: every part where it stands, at the window's scale.
class PlacementPanelScreenshotTest : public testing_support::PanelShotFixture<IdleScreenFixture>
{
protected:
    // The result of Find is passed on as it is, so the tests assert that it is not null before
    // they read the caption's colour.
    static const engine::GameObject* Caption(const UIButton& button, const char* name = "Label")
    {
        return button.GetGameObject()->Find(name);
    }
    // The path must lead to an existing child of the view, because the result is dereferenced at
    // once.
    static const engine::GameObject& Part(const PlacementRewardView& view, const char* path)
    {
        return *view.GetGameObject()->Find(path);
    }
    // What both screens share: the panel, the close button and its sign, the coins and the
    // shown reward cells, each with its frame, icon and count.
    void ExpectRewardView(const engine::PixelImage& shot, const PlacementRewardView& view, std::size_t lines)
    {
        ExpectInWindow(shot, Part(view, "Panel"));
        ExpectButton(shot, *view.CloseBtn->GetImage(), Caption(*view.CloseBtn), engine::Color::White(), 10);
        EXPECT_GT(GlyphPixels(shot, Part(view, "Panel/Title")), 40) << "the title";
        ExpectInWindow(shot, *view.RewardIcon->GetGameObject());
        // An ASSERT here leaves only this helper: the remaining shared checks are skipped, while
        // the calling test goes on with its own.
        ASSERT_NE(view.RewardIcon->ActiveSprite(), nullptr) << "the coin icon shows a coin";
        EXPECT_TRUE(ShowsSprite(shot, *view.RewardIcon, "Icon", 0.5f, 0.5f)) << "the coin icon";
        EXPECT_GT(GlyphPixels(shot, *view.RewardTxt->GetGameObject()), 20) << "the coins";
        std::size_t shown = 0;
        for (const RewardItem* cell : view.Cells)
        {
            // Hidden cells stay in the list, so they are left out of the count here and of the
            // row's extent below.
            if (!Shown(cell)) continue;
            ++shown;
            const std::string name = cell->GetGameObject()->Name();
            ExpectInWindow(shot, *cell->GetGameObject());
            ASSERT_NE(cell->icon->ActiveSprite(), nullptr) << name;
            EXPECT_TRUE(ShowsSprite(shot, *cell->icon, "Icon", 0.5f, 0.5f)) << name << " its icon";
            // A cell may have no frame sprite; the frame is compared only when one is set.
            if (cell->bg->ActiveSprite() != nullptr)
            {
                EXPECT_TRUE(ShowsSprite(shot, *cell->bg, "Icon", 0.04f, 0.5f)) << name << " its frame";
            }
            EXPECT_GT(GlyphPixels(shot, *cell->numTxt->GetGameObject()), 8) << name << " its count";
        }
        EXPECT_EQ(shown, lines);
        // However many there are, the shown cells stand in the middle of their row.
        float left = 1e9f, right = -1e9f;
        for (const RewardItem* cell : view.Cells)
            if (Shown(cell))
            {
                // The start values lie far outside the window, so the first shown cell replaces
                // both. Cells from 100 to 180 and from 200 to 280 give a middle of 190. With no
                // cell shown the start values cancel to 0, so the helper needs at least one
                // reward.
                left = std::min(left, ScreenPoint(*cell->GetGameObject(), 0.0f, 0.5f).x);
                right = std::max(right, ScreenPoint(*cell->GetGameObject(), 1.0f, 0.5f).x);
            }
        EXPECT_NEAR((left + right) / 2.0f, ScreenCentre(Part(view, "Panel")).x, 1.0f) << "the cells' row";
    }
};

TEST_F(PlacementPanelScreenshotTest, TheAccrualTheRewardsAndBothButtonsStandInTheWindow)
{
    auto [panel, view] = OpenIdleRewardsAfterTimeAway();
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(Idle().PlaceRewardInfos().empty());
    const auto shot = Shoot("idle.png");
    ASSERT_TRUE(shot);
    ExpectRewardView(*shot, *view, Idle().PlaceRewardInfos().size());
    EXPECT_GT(GlyphPixels(*shot, *view->CollectTimeTxt->GetGameObject()), 30) << "the minutes";
    EXPECT_GT(GlyphPixels(*shot, *view->SpeedTxt->GetGameObject()), 20) << "the rate";

    // Collect, whole in the window; the extra still waits: its plate with the minutes left.
    const engine::GameObject* collect = Caption(*view->PlacementBtn);
    ASSERT_NE(collect, nullptr);
    ExpectButton(*shot, *view->PlacementBtn->GetImage(), collect, collect->GetComponent<MyText>()->Color());
    ASSERT_TRUE(Shown(view->NoExtraBtn));
    const engine::Image& plate = *view->NoExtraBtn->GetImage();
    ExpectButton(*shot, plate, view->NoExtraTimeTxt->GetGameObject(), engine::Color::White());
    // Both plates pass the same kind of button check, so only their differing tint tells the
    // waiting plate from the collect button.
    EXPECT_FALSE(window_shot::Near(plate.Color(), view->PlacementBtn->GetImage()->Color()))
        << "the wait is no button";
}

TEST_F(PlacementPanelScreenshotTest, TheExtraScreenShowsItsRewardAndTheAdButton)
{
    OpenFeatures();
    // IntervalTime is in minutes and Advance takes seconds, hence the 60. The tick comes after it
    // so that the manager has counted the new time when ExtraCanTake is read.
    Advance(Tables().GetTableById<PlacementTable>(102)->IntervalTime * 60);
    Idle().OneMinuteTick();
    ASSERT_TRUE(Idle().ExtraCanTake());
    auto [panel, view] = OpenScreen<ExtraPanel, ExtraPanelView, ExtraPanelParam>("ExtraPanel");
    ASSERT_NE(view, nullptr);
    const auto shot = Shoot("idle-extra.png");
    ASSERT_TRUE(shot);
    ExpectRewardView(*shot, *view, Idle().ExtraRewardInfos().size());
    const engine::GameObject* watch = Caption(*view->AdBtn);
    ASSERT_NE(watch, nullptr);
    ExpectButton(*shot, *view->AdBtn->GetImage(), watch, watch->GetComponent<MyText>()->Color());
}

} // namespace
} // namespace liveops_test

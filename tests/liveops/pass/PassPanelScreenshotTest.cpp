#include "liveops/pass/PassPanelFixture.h"

#include "liveops/pass/PassFreeItem.h"
#include "support/WindowShot.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace liveops_test
{
namespace
{

using window_shot::Hex;
using window_shot::Near;

// The pass screen in a real window on the virtual X display: opened and driven headless, then
// the window draws the same screen and the test reads its pixels where the parts stand.
class PassPanelScreenshotTest : public window_shot::WindowShotFixture<PassPanelFixture>
{
protected:
    // The pixel of a point of the 1080 x 1920 layout in the half-size window.
    static engine::Color At(const engine::PixelImage& image, float x, float y)
    {
        return window_shot::LayoutPixel(image, x, y);
    }
};

TEST_F(PassPanelScreenshotTest, TheRewardsPageShowsTabsBarAndCellsAsTheyStand)
{
    // Level 3 with half a bar of experience: the cells of levels 2 and 3 open, the first taken.
    Pass().AddExp(Level().expList[0] + Level().expList[1] + 10);
    ASSERT_EQ(Level().curLevel, 3);
    OpenScreen();
    TapOn(m_View->freeItems[0]->takeButton);
    ASSERT_TRUE(Pass().GetLockInfos()[0].isFreeTaken);

    const auto shot = Shoot("pass.png", "PASS_SCREENSHOT");
    ASSERT_TRUE(shot) << "no screenshot";
    ASSERT_EQ(shot->width, 540);
    ASSERT_EQ(shot->height, 960);

    EXPECT_TRUE(Near(At(*shot, 420, 890), Hex("#C0392BFF"))) << "the close button";
    EXPECT_TRUE(Near(At(*shot, -430, 530), Hex("#F0B432FF"))) << "the rewards tab, selected";
    EXPECT_TRUE(Near(At(*shot, 430, 530), Hex("#5A6478FF"))) << "the tasks tab";
    EXPECT_TRUE(Near(At(*shot, -300, 680), Hex("#46C85AFF"))) << "the level bar, half full";
    EXPECT_TRUE(Near(At(*shot, 300, 680), Hex("#1A2233FF"))) << "the level bar's empty half";
    // Row n of the rewards page stands at 440 - (150 n + 75); the free cell at x -280.
    const engine::Color free = Hex("#3C8CDCFF");
    EXPECT_TRUE(Near(At(*shot, -360, 65), free)) << "level 3's cell, open";
    const engine::Color taken = At(*shot, -360, 215);
    const engine::Color locked = At(*shot, -360, -85);
    EXPECT_FALSE(Near(taken, free)) << "level 2's cell, taken, is covered";
    EXPECT_LT(taken.b, free.b);
    EXPECT_FALSE(Near(locked, free)) << "level 4's cell, locked, is covered";
    EXPECT_LT(locked.b, free.b);
}

TEST_F(PassPanelScreenshotTest, TheTasksPageShowsItsRows)
{
    OpenScreen();
    TapOn(m_View->taskBtn);
    const auto shot = Shoot("pass_tasks.png");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_TRUE(Near(At(*shot, 430, 530), Hex("#F0B432FF"))) << "the tasks tab, selected";
    EXPECT_TRUE(Near(At(*shot, -430, 530), Hex("#5A6478FF"))) << "the rewards tab";
    // The rows stack from the page's top (440), 200 high with 16 between: the first daily row
    // shows the daily look, the last ones the weekly look under their cover.
    const auto& tasks = Pass().Tasks().GetAllTasksInfos();
    ASSERT_EQ(tasks.size(), 6u);
    const engine::Color daily = Hex("#2B5C8AFF");
    const engine::Color weekly = Hex("#6A3D8FFF");
    // Row i's lower left corner part, clear of its texts; the weekly rows lie under their cover.
    for (std::size_t i = 0; i < 5; ++i)
    {
        const engine::Color seen = At(*shot, -470, 340.0f - 216.0f * static_cast<float>(i) - 80.0f);
        if (tasks[i]->IsWeekly())
        {
            EXPECT_FALSE(Near(seen, daily)) << i;
            EXPECT_LT(seen.b, weekly.b) << "covered " << i;
        }
        else
            EXPECT_TRUE(Near(seen, daily)) << i;
    }
}

} // namespace
} // namespace liveops_test

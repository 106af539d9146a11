#include "app/HubFixture.h"
#include "support/WindowShot.h"

#include <gtest/gtest.h>

namespace hub_test
{
namespace
{

using window_shot::CountIn;
using window_shot::Hex;

// The game booted headless with the hub open, then drawn in a real window on the virtual X
// display and read back by pixels.
class HubScreenshotTest : public window_shot::WindowShotFixture<HubFixture>
{
};

TEST_F(HubScreenshotTest, TheHubLiesOverTheBattleWithItsTopBarAndBottomMenu)
{
    const auto shot = Shoot("hub.png", "HUB_SCREENSHOT");
    ASSERT_TRUE(shot) << "no screenshot";
    ASSERT_EQ(shot->width, 540);
    ASSERT_EQ(shot->height, 960);

    // The window is half the reference layout: the top bar takes the top 100 rows, the menu's
    // bar the lowest 85, the pages the 350 above it.
    EXPECT_GT(CountIn(*shot, 2, 4, 12, 14, Hex("#1B2A44FF")), 100) << "the top bar";
    EXPECT_GT(CountIn(*shot, 1, 945, 12, 958, Hex("#16223AFF")), 100) << "the menu's background";
    EXPECT_GT(CountIn(*shot, 25, 885, 35, 895, Hex("#2E5C9EFF")), 100) << "the hero button";
    EXPECT_GT(CountIn(*shot, 530, 885, 538, 895, Hex("#16223AFF")), 50) << "the menu's right end";
    // Between the bars the battle shows: none of the hub's colours at the middle of the field.
    for (const char* hub : {"#1B2A44FF", "#16223AFF", "#22355AFF", "#000000FF"})
        EXPECT_LT(CountIn(*shot, 260, 300, 280, 320, Hex(hub)), 100) << hub;
}

} // namespace
} // namespace hub_test

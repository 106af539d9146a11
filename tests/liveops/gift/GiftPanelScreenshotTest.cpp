#include "GiftPanelFixture.h"
#include "support/WindowShot.h"

#include "liveops/gift/FirstChargePanel.h"
#include "liveops/gift/FirstChargePanelParam.h"
#include "liveops/gift/FirstChargePanelView.h"
#include "liveops/gift/MonthlyPanel.h"
#include "liveops/gift/MonthlyPanelParam.h"
#include "liveops/gift/MonthlyPanelView.h"
#include "liveops/gift/PopGiftPanel.h"
#include "liveops/gift/PopGiftPanelParam.h"
#include "liveops/gift/PopGiftPanelView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace liveops_test
{
namespace
{

template <class TPanel, class TView>
class GiftScreenshotTest : public window_shot::WindowShotFixture<GiftPanelFixture<TPanel, TView>>
{
protected:
    using Shots = window_shot::WindowShotFixture<GiftPanelFixture<TPanel, TView>>;

    std::optional<engine::PixelImage> Shoot(const char* name)
    {
        auto image = Shots::Shoot(name, "GIFT_SCREENSHOTS");
        if (image)
        {
            EXPECT_EQ(image->width, 540);
            EXPECT_EQ(image->height, 960);
        }
        return image;
    }
    static bool Is(const engine::PixelImage& image, float x, float y, const char* colour)
    {
        return window_shot::Near(window_shot::LayoutPixel(image, x, y), window_shot::Hex(colour));
    }
};

using MonthlyScreenshotTest = GiftScreenshotTest<MonthlyPanel, MonthlyPanelView>;
using FirstChargeScreenshotTest = GiftScreenshotTest<FirstChargePanel, FirstChargePanelView>;
using PopGiftScreenshotTest = GiftScreenshotTest<PopGiftPanel, PopGiftPanelView>;

TEST_F(MonthlyScreenshotTest, ACardInEffectShowsItsRewardCellAndTheTakeButton)
{
    Unlock();
    ASSERT_TRUE(Buy(101, "tx-shot"));
    OpenScreen("MonthlyPanel", std::make_shared<MonthlyPanelParam>());
    const auto shot = Shoot("monthly.png");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_TRUE(Is(*shot, 420, 570, "#C0392BFF")) << "the close button";
    EXPECT_TRUE(Is(*shot, -160, -360, "#2F9E5AFF")) << "the take button, where the buy button would stand";
    EXPECT_TRUE(Is(*shot, -74, 200, "#F2C14EFF")) << "the one reward cell's frame, in the middle of its row";
    EXPECT_TRUE(Is(*shot, -300, 150, "#1A2233FF")) << "the row's empty left, no second cell";
}

TEST_F(FirstChargeScreenshotTest, BeforeAnyPurchaseTheHeroAndTheNoBuyButtonShow)
{
    Unlock();
    OpenScreen("FirstChargePanel", std::make_shared<FirstChargePanelParam>());
    const auto shot = Shoot("first_charge.png");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_TRUE(Is(*shot, 420, 620, "#C0392BFF")) << "the close button";
    EXPECT_TRUE(Is(*shot, -230, 0, "#34495EFF")) << "the hero's stand, below the figure";
    EXPECT_FALSE(Is(*shot, 0, 330, "#34495EFF")) << "the hero's figure over its stand";
    EXPECT_FALSE(Is(*shot, 0, 330, "#23324AF0")) << "the hero's figure over the panel";
    EXPECT_TRUE(Is(*shot, -185, -525, "#95A5A6FF")) << "the no-buy button";
}

TEST_F(PopGiftScreenshotTest, AStyleOnePackStandsOnTheFirstCard)
{
    Unlock();
    OpenScreen("PopGiftPanel", std::make_shared<PopGiftPanelParam>(105));
    const auto shot = Shoot("pop_gift.png");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_TRUE(Is(*shot, 480, 410, "#C0392BFF")) << "the close button";
    EXPECT_TRUE(Is(*shot, -480, -170, "#2B3B57FF")) << "card 1";
    EXPECT_TRUE(Is(*shot, 215, -160, "#3FA35BFF")) << "its buy button";
}

} // namespace
} // namespace liveops_test

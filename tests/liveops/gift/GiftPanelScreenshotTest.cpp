/*
 * Renders the monthly, first charge and pop gift screens and compares single pixels at layout
 * points with expected colours. Each test first brings the player into the wanted state, then
 * opens the screen, shoots it and reads the image. Points are given from the centre of the layout
 * with y upwards, so a part that moves in its template needs its point moved here too. The monthly
 * test also compares the rectangles of the text parts, which a colour sample could not judge.
 */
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

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/cells/RewardItem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace liveops_test
{
namespace
{

// Puts the window shots on top of the gift fixture, so one test can both open a screen and
// photograph it. The base depends on the template parameters, which is why inherited members are
// reached through this-> or Shots::.
template <class TPanel, class TView>
class GiftScreenshotTest : public window_shot::WindowShotFixture<GiftPanelFixture<TPanel, TView>>
{
protected:
    using Shots = window_shot::WindowShotFixture<GiftPanelFixture<TPanel, TView>>;

    // Passes an empty result on unchecked, so each test has to assert the shot before it reads a
    // pixel.
    std::optional<engine::PixelImage> Shoot(const char* name)
    {
        auto image = Shots::Shoot(name, "GIFT_SCREENSHOTS");
        if (image)
        {
            // The window is half the 1080 × 1920 layout in both directions.
            EXPECT_EQ(image->width, 540);
            EXPECT_EQ(image->height, 960);
        }
        return image;
    }
    static bool Is(const engine::PixelImage& image, float x, float y, const char* colour)
    {
        return window_shot::Near(window_shot::LayoutPixel(image, x, y), window_shot::Hex(colour));
    }
    // The offer's panel stands on its own ground: opaque, in its colour beside its left edge.
    void ExpectOpaquePanel(const engine::PixelImage& image)
    {
        const engine::GameObject* panel = this->m_View->GetGameObject()->Find("Panel");
        ASSERT_NE(panel, nullptr);
        const engine::Color ground = panel->GetComponent<engine::Image>()->Color();
        // Compared exactly, because even a slightly lower alpha would let the screen behind show
        // through.
        EXPECT_EQ(ground.a, 1.0f) << "the panel is opaque";
        // Corner 0 is the bottom left one. The sample lies 6 pixels inside the left edge and 300
        // above the bottom. Image rows count from the top, so y is turned over: with a height of
        // 960 and a corner at y 100, the row read is 960 - 1 - 100 - 300 = 559.
        const auto corners = panel->GetRectTransform()->GetWorldCorners();
        // Screen points of the window: its pixels, y from the bottom.
        const engine::Color seen = image.At(static_cast<int>(corners[0].x) + 6,
                                            image.height - 1 - static_cast<int>(corners[0].y) - 300);
        EXPECT_TRUE(window_shot::Near(seen, ground)) << "nothing shows through the panel";
    }
};

// The vertical span of a part in world units.
std::pair<float, float> Span(const engine::GameObject& part)
{
    // Corner 0 gives the bottom and corner 2 the top, so first is the lower edge and second the
    // upper one. The comparisons in the monthly test rely on that order.
    const auto corners = part.GetRectTransform()->GetWorldCorners();
    return {corners[0].y, corners[2].y};
}

using MonthlyScreenshotTest = GiftScreenshotTest<MonthlyPanel, MonthlyPanelView>;
using FirstChargeScreenshotTest = GiftScreenshotTest<FirstChargePanel, FirstChargePanelView>;
using PopGiftScreenshotTest = GiftScreenshotTest<PopGiftPanel, PopGiftPanelView>;

TEST_F(MonthlyScreenshotTest, ACardInEffectShowsItsRewardCellAndTheTakeButton)
{
    Unlock();
    // Bought before the screen opens, so the panel already finds the card in effect when it first
    // draws.
    ASSERT_TRUE(Buy(101, "tx-shot"));
    OpenScreen("MonthlyPanel", std::make_shared<MonthlyPanelParam>());
    const auto shot = Shoot("monthly.png");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_TRUE(Is(*shot, 420, 570, "#C0392BFF")) << "the close button";
    EXPECT_TRUE(Is(*shot, -160, -360, "#2F9E5AFF")) << "the take button, where the buy button would stand";
    EXPECT_TRUE(Is(*shot, -74, 200, "#F2C14EFF")) << "the one reward cell's frame, in the middle of its row";
    EXPECT_TRUE(Is(*shot, -300, 150, "#1A2233FF")) << "the row's empty left, no second cell";
    ExpectOpaquePanel(*shot);

    // The count inside the cell's frame, the description below it, apart, and both in the view.
    const engine::GameObject* content = m_View->GetGameObject()->Find("Panel/ItemView/Viewport/Content");
    ASSERT_NE(content, nullptr);
    const RewardItem* cell = content->GetComponentInChildren<RewardItem>();
    ASSERT_NE(cell, nullptr);
    // An empty description would pass the fit checks below without proving anything.
    ASSERT_FALSE(cell->desTxt->Text().empty());
    const auto frame = Span(*cell->GetGameObject());
    const auto count = Span(*cell->numTxt->GetGameObject());
    const auto des = Span(*cell->desTxt->GetGameObject());
    const auto view = Span(*m_View->GetGameObject()->Find("Panel/ItemView"));
    // World y grows upwards. The count may not reach below the frame, and the top edge of the
    // description has to lie under the bottom edge of the count.
    EXPECT_GE(count.first, frame.first);
    EXPECT_LT(des.second, count.first) << "the description stands clear of the count";
    EXPECT_GE(des.first, view.first) << "the description is not cut by the view";
    // The height the wrapped text asks for is held against the height of its box, which catches an
    // overflowing line that the box's own corners would not reveal.
    EXPECT_LE(cell->desTxt->PreferredHeight(),
              cell->desTxt->GetGameObject()->GetRectTransform()->Rect().height)
        << "the description's lines fit its box";
}

TEST_F(FirstChargeScreenshotTest, BeforeAnyPurchaseTheHeroAndTheNoBuyButtonShow)
{
    Unlock();
    OpenScreen("FirstChargePanel", std::make_shared<FirstChargePanelParam>());
    const auto shot = Shoot("first_charge.png");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_TRUE(Is(*shot, 420, 620, "#C0392BFF")) << "the close button";
    EXPECT_TRUE(Is(*shot, -230, 0, "#34495EFF")) << "the hero's stand, below the figure";
    // One point is checked against both the stand's colour and the panel's. Differing from both
    // means that something else is drawn there, whatever colours the figure itself has.
    EXPECT_FALSE(Is(*shot, 0, 150, "#34495EFF")) << "the hero's figure over its stand";
    EXPECT_FALSE(Is(*shot, 0, 150, "#23324AF0")) << "the hero's figure over the panel";
    EXPECT_TRUE(Is(*shot, -185, -525, "#161D30FF")) << "the no-buy plate";
    ExpectOpaquePanel(*shot);
}

TEST_F(PopGiftScreenshotTest, AStyleOnePackStandsOnTheFirstCard)
{
    Unlock();
    // Pack 105 is one that the panel puts on its first card, so the points below lie on that card.
    OpenScreen("PopGiftPanel", std::make_shared<PopGiftPanelParam>(105));
    const auto shot = Shoot("pop_gift.png");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_TRUE(Is(*shot, 480, 410, "#C0392BFF")) << "the close button";
    EXPECT_TRUE(Is(*shot, -480, -170, "#2B3B57FF")) << "card 1";
    EXPECT_TRUE(Is(*shot, 215, -160, "#3FA35BFF")) << "its buy button";
}

} // namespace
} // namespace liveops_test

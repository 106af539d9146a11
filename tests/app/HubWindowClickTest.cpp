// The booted game drawn in a real window on the virtual X display: a mouse click in the window on
// a fight-attribute upgrade button buys the level, and the combat power shown changes, on screen.
#include "app/HubFixture.h"
#include "support/WindowShot.h"

#include "engine/input/IInputSink.h"
#include "engine/ui/EventSystem.h"
#include "hub/HubSkillBar.h"
#include "player/FightAttribution.h"
#include "player/UserMgr.h"
#include "screens/items/AttributeItem.h"
#include "tables/rows/FightAttributionTable.h"
#include "ui/text/MyText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace hub_test
{
namespace
{

constexpr std::string_view UpgradeRow =
    "Panel/AttributesViewCanvas/AttributesView/BattleAttributesContent/AttributeItem1";

class HubWindowClickTest : public window_shot::WindowShotFixture<HubFixture>
{
protected:
    // Pixels of the window's box around a screen point (origin bottom-left), rows from the top.
    static std::vector<engine::Color> Box(const engine::PixelImage& image, engine::Vector2 centre, int halfW,
                                          int halfH)
    {
        std::vector<engine::Color> pixels;
        const int cx = static_cast<int>(centre.x);
        // Screen y grows upwards and image rows grow downwards, so y is flipped: in an image 1000
        // high, a centre at y = 900 falls on row 100.
        const int cy = image.height - static_cast<int>(centre.y);
        // Both ends are included, so half sizes of 60 and 14 give 121 x 29 = 3509 pixels. Nothing
        // is clipped, so the box has to lie inside the image.
        for (int y = cy - halfH; y <= cy + halfH; ++y)
            for (int x = cx - halfW; x <= cx + halfW; ++x)
                pixels.push_back(image.At(x, y));
        return pixels;
    }
};

TEST_F(HubWindowClickTest, AClickOnAnUpgradeButtonInTheWindowChangesTheBattleValueShown)
{
    HubSkillBar* bar = Hub()->Section<HubSkillBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->battleTxt, nullptr);
    auto* item = HubComponent<AttributeItem>(UpgradeRow);
    ASSERT_NE(item, nullptr);
    UserMgr* user = Get<UserMgr>();
    FightAttribution* att = user->GetFightAttribution(item->Id());
    ASSERT_NE(att, nullptr);
    ASSERT_NE(att->Table(), nullptr);
    // The currency comes from the attribute's own row, and the amount is large so that the price
    // can't stop the purchase.
    user->AddReward(att->Table()->CostId, 1e15, true);

    engine::SdlBackend* window = Window();
    ASSERT_NE(window, nullptr);
    // Routes the window's input to the UI's event system; this has to be set before the mouse
    // events are posted.
    window->SetInputSink(&engine::EventSystem::Input());
    window->RunFrames(10);

    // Taken once and used for both captures, so the same patch of screen is compared.
    const engine::Vector2 text = ScreenCentre(*bar->battleTxt->GetGameObject());
    const std::optional<engine::PixelImage> before = window->CapturePixels();
    ASSERT_TRUE(before.has_value());
    const std::int32_t level = att->Lv();
    const std::string shown = bar->battleTxt->Text();

    const engine::Vector2 button = ScreenCentre(*HubPart(std::string(UpgradeRow) + "/StrengthBtn"));
    window->PostMouse(engine::PointerPhase::Down, button);
    // Frames between press and release let the UI handle them as two separate events, which
    // together make a click.
    window->RunFrames(2);
    window->PostMouse(engine::PointerPhase::Up, button);
    window->RunFrames(20);

    // Exactly one level, so a click that counted twice would fail too.
    EXPECT_EQ(att->Lv(), level + 1);
    EXPECT_NE(bar->battleTxt->Text(), shown);
    const std::optional<engine::PixelImage> after = window->CapturePixels();
    ASSERT_TRUE(after.has_value());
    // One differing pixel is enough. This catches a label whose text changed but was not redrawn.
    EXPECT_NE(Box(*before, text, 60, 14), Box(*after, text, 60, 14))
        << "the combat power drawn did not change";
}

} // namespace
} // namespace hub_test

/*
 * Opens the equipment screen and the item info screen in the running game and checks, by pixel
 * colour, that their main buttons are drawn where the scene places them. Each test opens its panel
 * by name, then Shoot creates a window, runs a few frames and reads the saved PNG back. CountNear
 * turns a part's screen centre into a box of pixels and counts those close to the expected colour.
 * The panel must be open before Shoot, as the picture holds only what the scene has by then.
 */
#include "EquipScreensFixture.h"

#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/content/TemplateSettings.h"
#include "engine/graphics/DrawList.h"
#include "player/PartnerInfo.h"
#include "screens/equipment/EquipmentPanel.h"
#include "screens/equipment/EquipmentPanelParam.h"
#include "screens/equipment/EquipmentPanelView.h"
#include "screens/iteminfo/EquipInfoPanel.h"
#include "screens/iteminfo/EquipInfoPanelParam.h"
#include "screens/iteminfo/EquipInfoPanelView.h"
#include "support/XvfbDisplay.h"
#include "ui/widgets/buttons/UIButton.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace
{

engine::Color Hex(const char* text)
{
    engine::Color colour;
    engine::TemplateSettings::ParseColor(text, colour);
    return colour;
}

// Alpha is ignored. The tolerance of 0.03 per channel on a 0 to 1 scale allows 7 steps of 255
// (0.027) but not 8 (0.031).
bool Near(engine::Color a, engine::Color b)
{
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

// The two screens drawn in a real window on the virtual X display: the game runs headless into
// play, the screen is opened by name as the hub opens it, then the window draws the same scene.
class EquipScreensScreenshotTest : public equip_test::EquipScreensFixture
{
protected:
    // Both display checks come before the base SetUp, so a machine without Xvfb skips the test
    // before the fixture starts anything.
    void SetUp() override
    {
        if (!testing_support::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_NE(testing_support::XvfbDisplay::Shared(), nullptr) << "Xvfb did not start";
        EquipScreensFixture::SetUp();
    }

    // GoogleTest calls this after a skipped or failed SetUp too, when m_Window is still null;
    // reset() accepts that.
    void TearDown() override
    {
        m_Window.reset();
        engine::DrawList::Mutable().Clear();
        EquipScreensFixture::TearDown();
    }

    // Returns nullopt when the window did not open or the screenshot was not saved. The window
    // stays in m_Window after the return, until TearDown or a further call replaces it.
    std::optional<engine::PixelImage> Shoot(const char* name, const char* keepVariable)
    {
        const std::filesystem::path file = App().DataDir() / name;
        engine::SdlBackendOptions options;
        options.fixedFrameTime = 1.0f / 60.0f;
        options.paced = false;
        m_Window = std::make_unique<engine::SdlBackend>(options);
        if (!m_Window->IsOpen()) return std::nullopt;
        m_Window->RunFrames(3);
        if (!m_Window->SaveScreenshot(file)) return std::nullopt;
        // The variable holds the full target file name, not a folder. An existing file is
        // overwritten, and a failed copy throws.
        if (const char* keep = std::getenv(keepVariable))
            std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
        return engine::PngFile::Read(file);
    }

    // Pixels of the colour within a box around a part's centre on the screen.
    static int CountNear(const engine::PixelImage& image, const engine::GameObject& part, int half, engine::Color colour)
    {
        // Screen y counts up from the bottom while image rows count down from the top, hence the
        // flip: in an image 720 high, y = 100 reads row 619. Pixels outside the image are skipped,
        // so a part near the edge just has fewer to count.
        const engine::Vector2 centre = ScreenCentre(part);
        int count = 0;
        for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x)
            for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
                if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
                    Near(image.At(x, image.height - 1 - y), colour))
                    ++count;
        return count;
    }
    static const engine::GameObject& Of(const UIButton* button) { return *button->GetGameObject(); }

    std::unique_ptr<engine::SdlBackend> m_Window;
};

TEST_F(EquipScreensScreenshotTest, TheEquipmentScreenShowsItsCardButtonsAndGridWhereTheyStand)
{
    auto param = std::make_shared<EquipmentPanelParam>();
    param->OpenSlotId = 1;
    EquipmentPanel* panel = OpenByName<EquipmentPanel>("EquipmentPanel", param);
    ASSERT_NE(panel, nullptr);
    EquipmentPanelView* view = panel->TypedView();
    ASSERT_NE(view, nullptr);
    const auto shot = Shoot("equipment-panel.png", "EQUIPMENT_PANEL_SCREENSHOT");
    ASSERT_TRUE(shot) << "no screenshot";
    // A half size of 12 gives a box of 25 by 25, or 625 pixels. Asking for more than 50 leaves
    // room for a caption drawn over the button's middle.
    EXPECT_GT(CountNear(*shot, Of(view->EquipBtn), 12, Hex("#3FA34DFF")), 50) << "the card's equip button";
    EXPECT_GT(CountNear(*shot, Of(view->StrengthBtn), 12, Hex("#C9A227FF")), 50) << "the card's strengthen button";
    EXPECT_GT(CountNear(*shot, Of(view->StrengthAllBtn), 12, Hex("#3A6EA5FF")), 50) << "strengthen all";
    EXPECT_GT(CountNear(*shot, Of(view->ToBtn), 12, Hex("#3A6EA5FF")), 50) << "the go-to button";
    EXPECT_GT(CountNear(*shot, Of(view->CloseBtn), 10, Hex("#A33F3FFF")), 30) << "the close button";
    EXPECT_GT(view->equipViewAdapter->GetNumVisibleCells(), 0);
}

TEST_F(EquipScreensScreenshotTest, TheItemInfoScreenShowsItsButtonsAndBarWhereTheyStand)
{
    // The cast gives null if the first entry is of another type, and the assertion then stops the
    // test before the pointer is used.
    auto* partner = dynamic_cast<PartnerInfo*>(User()->AllPartnerInfos.front().get());
    ASSERT_NE(partner, nullptr);
    User()->AddPartner(partner->Id, 1, true);
    auto param = std::make_shared<EquipInfoPanelParam>();
    param->Info = partner;
    EquipInfoPanel* panel = OpenByName<EquipInfoPanel>("EquipInfoPanel", param);
    ASSERT_NE(panel, nullptr);
    EquipInfoPanelView* view = panel->TypedView();
    ASSERT_NE(view, nullptr);
    const auto shot = Shoot("equip-info-panel.png", "EQUIP_INFO_PANEL_SCREENSHOT");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_GT(CountNear(*shot, Of(view->EquipBtn), 12, Hex("#3FA34DFF")), 50) << "the equip button";
    EXPECT_GT(CountNear(*shot, Of(view->StrengthBtn), 12, Hex("#C9A227FF")), 50) << "the strengthen button";
    EXPECT_GT(CountNear(*shot, Of(view->CloseBtn), 10, Hex("#A33F3FFF")), 30) << "the close button";
    EXPECT_GT(CountNear(*shot, *view->atkTrans->GetGameObject(), 20, Hex("#2B3A55FF")), 100) << "the partner block";
}

} // namespace

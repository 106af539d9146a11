#include "app/HubFixture.h"

#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/Application.h"
#include "engine/graphics/DrawList.h"
#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace hub_test
{
namespace
{

// The template's "#RRGGBBAA" colours.
engine::Color Hex(const char* text)
{
    engine::Color colour;
    engine::TemplateSettings::ParseColor(text, colour);
    return colour;
}

// The game booted headless with the hub open, then drawn in a real window on the virtual X
// display and read back by pixels.
class HubScreenshotTest : public HubFixture
{
protected:
    void SetUp() override
    {
        if (!testing_support::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_NE(testing_support::XvfbDisplay::Shared(), nullptr) << "Xvfb did not start";
        HubFixture::SetUp();
    }

    void TearDown() override
    {
        m_Window.reset();
        engine::DrawList::Mutable().Clear();
        HubFixture::TearDown();
        engine::Application::Reset();
    }

    std::optional<engine::PixelImage> Shoot(const std::filesystem::path& file)
    {
        engine::SdlBackendOptions options;
        options.fixedFrameTime = 1.0f / 60.0f;
        options.paced = false;
        m_Window = std::make_unique<engine::SdlBackend>(options);
        if (!m_Window->IsOpen()) return std::nullopt;
        m_Window->RunFrames(3);
        if (!m_Window->SaveScreenshot(file)) return std::nullopt;
        return engine::PngFile::Read(file);
    }

    // Pixels of a box (window pixels, rows from the top) whose colour is near the given one.
    static int CountNear(const engine::PixelImage& image, int x0, int y0, int x1, int y1, engine::Color colour)
    {
        int count = 0;
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
            {
                const engine::Color c = image.At(x, y);
                if (std::fabs(c.r - colour.r) < 0.03f && std::fabs(c.g - colour.g) < 0.03f &&
                    std::fabs(c.b - colour.b) < 0.03f)
                    ++count;
            }
        return count;
    }

    std::unique_ptr<engine::SdlBackend> m_Window;
};

TEST_F(HubScreenshotTest, TheHubLiesOverTheBattleWithItsTopBarAndBottomMenu)
{
    const std::filesystem::path file = App().DataDir() / "hub.png";
    const auto shot = Shoot(file);
    ASSERT_TRUE(shot) << "no screenshot";
    if (const char* keep = std::getenv("HUB_SCREENSHOT"))
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(shot->width, 540);
    ASSERT_EQ(shot->height, 960);

    // The window is half the reference layout: the top bar takes the top 100 rows, the menu's
    // bar the lowest 85, the pages the 350 above it.
    EXPECT_GT(CountNear(*shot, 2, 4, 12, 14, Hex("#1B2A44FF")), 100) << "the top bar";
    EXPECT_GT(CountNear(*shot, 1, 945, 12, 958, Hex("#16223AFF")), 100) << "the menu's background";
    EXPECT_GT(CountNear(*shot, 25, 885, 35, 895, Hex("#2E5C9EFF")), 100) << "the hero button";
    EXPECT_GT(CountNear(*shot, 530, 885, 538, 895, Hex("#16223AFF")), 50) << "the menu's right end";
    // Between the bars the battle shows: none of the hub's colours at the middle of the field.
    for (const char* hub : {"#1B2A44FF", "#16223AFF", "#22355AFF", "#000000FF"})
        EXPECT_LT(CountNear(*shot, 260, 300, 280, 320, Hex(hub)), 100) << hub;
}

} // namespace
} // namespace hub_test

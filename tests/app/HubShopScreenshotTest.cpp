#include "app/HubFixture.h"

#include "core/events/EventManager.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/Application.h"
#include "engine/graphics/DrawList.h"
#include "hub/HubShopPage.h"
#include "liveops/lottery/GenerateItem.h"
#include "support/XvfbDisplay.h"
#include "ui/widgets/image/ChildImage.h"
#include "ui/widgets/buttons/UIButton.h"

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

// The shop page of the booted game drawn in a real window on the virtual X display and read
// back by pixels where its parts stand.
class HubShopScreenshotTest : public HubFixture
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

    // The screen point (of the 1080 x 1920 headless screen) of the part's lower-left corner.
    static engine::Vector2 LowCorner(const engine::GameObject& part)
    {
        return WorldToScreen(part, part.GetRectTransform()->GetWorldCorners()[0]);
    }
    // Pixels of the 8 x 8 window pixels just inside a lower-left corner near the colour: the
    // window is half the headless screen, rows from the top.
    static int CornerNear(const engine::PixelImage& image, engine::Vector2 low, const char* hex)
    {
        engine::Color colour;
        engine::TemplateSettings::ParseColor(hex, colour);
        const int x0 = static_cast<int>(low.x / 2.0f) + 4;
        const int y0 = image.height - static_cast<int>(low.y / 2.0f) - 12;
        int count = 0;
        for (int x = x0; x < x0 + 8; ++x)
            for (int y = y0; y < y0 + 8; ++y)
            {
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                const engine::Color c = image.At(x, y);
                if (std::fabs(c.r - colour.r) < 0.03f && std::fabs(c.g - colour.g) < 0.03f &&
                    std::fabs(c.b - colour.b) < 0.03f)
                    ++count;
            }
        return count;
    }
    static engine::Vector2 WorldToScreen(const engine::GameObject& part, engine::Vector3 world)
    {
        const engine::Canvas* canvas = part.GetComponentInParent<engine::Canvas>();
        const engine::Canvas* root = canvas != nullptr ? canvas->RootCanvas() : nullptr;
        const engine::Camera* camera = root != nullptr ? root->WorldCamera() : nullptr;
        if (camera == nullptr) return {world.x, world.y};
        return engine::RectTransformUtility::WorldToScreenPoint(camera, world);
    }

    std::unique_ptr<engine::SdlBackend> m_Window;
};

TEST_F(HubShopScreenshotTest, TheDrawTabShowsTheCentrePoolsButtons)
{
    LumoFrameWork::EventManager::UIRedirectEvent.BroadCastEvent(401);
    RunSeconds(2);
    HubShopPage* shop = Hub()->Section<HubShopPage>();
    ASSERT_NE(shop, nullptr);
    GenerateItem* shown = nullptr;
    for (GenerateItem* widget : shop->GenerateItems())
        if (widget->GetGameObject()->ActiveInHierarchy()) shown = widget;
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->Type(), 1);
    const engine::Vector2 small = LowCorner(*shown->generateBtn11->GetGameObject());
    const engine::Vector2 large = LowCorner(*shown->generateBtn35->GetGameObject());
    const engine::Vector2 ad = LowCorner(*shown->adGenerateBtn->GetGameObject());
    const engine::Vector2 bar = LowCorner(*shown->lvProgressFg->GetGameObject());
    const std::filesystem::path file = App().DataDir() / "shop.png";
    const auto shot = Shoot(file);
    ASSERT_TRUE(shot) << "no screenshot";
    if (const char* keep = std::getenv("SHOP_SCREENSHOT"))
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    EXPECT_GT(CornerNear(*shot, small, "#3A78C8FF"), 40) << "the 11 button";
    EXPECT_GT(CornerNear(*shot, large, "#3A78C8FF"), 40) << "the 35 button";
    EXPECT_GT(CornerNear(*shot, ad, "#3FA35BFF"), 40) << "the ad button";
    // A fresh pool's bar is empty: its start shows the bar's ground, not the fill.
    EXPECT_EQ(CornerNear(*shot, bar, "#F2C14EFF"), 0) << "the luck bar";
}

} // namespace
} // namespace hub_test

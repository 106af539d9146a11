#include "app/HubFixture.h"

#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/Application.h"
#include "engine/graphics/DrawList.h"
#include "player/RelicInfo.h"
#include "player/UserMgr.h"
#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace hub_test
{
namespace
{

constexpr const char* Slots = "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/RelicTab/Slots/";

// The template's "#RRGGBBAA" colours.
engine::Color Hex(const char* text)
{
    engine::Color colour;
    engine::TemplateSettings::ParseColor(text, colour);
    return colour;
}

// The relic tab with one relic found, drawn in a real window on the virtual X display: the
// found race's slot shows its unlocked background, the others their masks.
class HubHeroTabsScreenshotTest : public HubFixture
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

    // The colour of the window pixel at a fraction of a part's rectangle (0,0 bottom left).
    static engine::Color PixelIn(const engine::PixelImage& image, const engine::GameObject& part, float fx,
                                 float fy)
    {
        const auto corners = part.GetRectTransform()->GetWorldCorners();
        const engine::Vector3 at = corners[0] + engine::Vector3((corners[2].x - corners[0].x) * fx,
                                                                (corners[2].y - corners[0].y) * fy, 0.0f);
        const engine::Canvas* canvas = part.GetComponentInParent<engine::Canvas>();
        const engine::Canvas* root = canvas != nullptr ? canvas->RootCanvas() : nullptr;
        const engine::Camera* camera = root != nullptr ? root->WorldCamera() : nullptr;
        const engine::Vector2 screen = camera != nullptr
                                           ? engine::RectTransformUtility::WorldToScreenPoint(camera, at)
                                           : engine::Vector2{at.x, at.y};
        return image.At(static_cast<int>(std::lround(screen.x)),
                        image.height - 1 - static_cast<int>(std::lround(screen.y)));
    }

    static bool Near(engine::Color a, engine::Color b)
    {
        return std::fabs(a.r - b.r) < 0.04f && std::fabs(a.g - b.g) < 0.04f && std::fabs(a.b - b.b) < 0.04f;
    }

    std::unique_ptr<engine::SdlBackend> m_Window;
};

TEST_F(HubHeroTabsScreenshotTest, AFoundRelicsSlotShowsUnlockedAndTheOthersMasked)
{
    UserMgr* user = Get<UserMgr>();
    ASSERT_NE(user, nullptr);
    for (int level = 101; level <= 115; ++level)
        user->DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, level);
    TapOn("Panel/Bottom/ScrollViewMemuBtnGroup/HeroBtn");
    TapOn("Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Tabs/Btns/RelicTabBtn");
    RunFrames(30);
    user->SetRelicPoint(user->CurFindRelicCost);
    TapOn("Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/RelicTab/FindBtn");
    ASSERT_FALSE(user->AllRelicInfos.at(0)->IsLock);
    ASSERT_TRUE(user->AllRelicInfos.at(1)->IsLock);

    const std::filesystem::path file = App().DataDir() / "relics.png";
    const auto shot = Shoot(file);
    ASSERT_TRUE(shot) << "no screenshot";
    if (const char* keep = std::getenv("HUB_RELICS_SCREENSHOT"))
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);

    // Near the lower left of a slot, clear of its icon and level: the unlocked background
    // while found; the slot's background under the mask while not.
    const engine::GameObject* found = HubPart(std::string(Slots) + "RelicSlotItem0/Bg");
    const engine::GameObject* locked = HubPart(std::string(Slots) + "RelicSlotItem1/Bg");
    ASSERT_NE(found, nullptr);
    ASSERT_NE(locked, nullptr);
    const engine::Color unlockedBg = Hex("#40577DFF");
    EXPECT_TRUE(Near(PixelIn(*shot, *found, 0.12f, 0.3f), unlockedBg)) << "the found race's slot";
    const engine::Color masked = PixelIn(*shot, *locked, 0.12f, 0.3f);
    EXPECT_FALSE(Near(masked, unlockedBg)) << "a locked race's slot";
    EXPECT_LT(masked.r + masked.g + masked.b, unlockedBg.r + unlockedBg.g + unlockedBg.b)
        << "the mask darkens it";
}

} // namespace
} // namespace hub_test

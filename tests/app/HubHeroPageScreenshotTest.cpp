#include "HubFixture.h"

#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/content/TemplateSettings.h"
#include "engine/graphics/DrawList.h"
#include "hub/HubHeroPage.h"
#include "player/EquipmentSlotInfo.h"
#include "player/UserMgr.h"
#include "screens/items/EquipmentSlotItem.h"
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

bool Near(engine::Color a, engine::Color b)
{
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

// The hero page drawn in a real window on the virtual X display: the game runs headless into
// play, the hero page is chosen by a tap, then the window draws the same scene.
class HubHeroPageScreenshotTest : public hub_test::HubFixture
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

    // Pixels of the colour within a box around a part's centre on the screen.
    static int CountNear(const engine::PixelImage& image, const engine::GameObject& part, int half, engine::Color colour)
    {
        const engine::Vector2 centre = ScreenCentre(part);
        int count = 0;
        for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x)
            for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
                if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
                    Near(image.At(x, image.height - 1 - y), colour))
                    ++count;
        return count;
    }

    std::unique_ptr<engine::SdlBackend> m_Window;
};

TEST_F(HubHeroPageScreenshotTest, TheHeroPageShowsItsSlotsAndButtonsWhereTheyStand)
{
    TapOn("Panel/Bottom/ScrollViewMemuBtnGroup/HeroBtn");
    RunFrames(30);
    HubHeroPage* page = Hub()->Section<HubHeroPage>();
    ASSERT_NE(page, nullptr);
    EquipmentSlotItem* emptyOpen = nullptr;
    for (EquipmentSlotItem* slot : page->EquipmentSlotItems())
        if (slot->isUnLock && slot->EquipInfoId == 0) emptyOpen = slot;
    ASSERT_NE(emptyOpen, nullptr) << "a new player has an open empty equipment slot";

    const std::filesystem::path file = App().DataDir() / "hero-page.png";
    const auto shot = Shoot(file);
    ASSERT_TRUE(shot) << "no screenshot";
    if (const char* keep = std::getenv("HERO_PAGE_SCREENSHOT"))
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);

    // The open empty slot shows its empty-slot button; the style and hero buttons their colour.
    EXPECT_GT(CountNear(*shot, *emptyOpen->slotBtn->GetGameObject(), 20, Hex("#2A3347FF")), 100) << "the empty slot";
    EXPECT_GT(CountNear(*shot, *HubPart(std::string(HubHeroPage::FactorTabPath) + "/ChangeRoleBtn"), 12,
                        Hex("#3A6EA5FF")),
              50)
        << "the hero change button";
    EXPECT_GT(CountNear(*shot, *HubPart(std::string(HubHeroPage::FactorTabPath) + "/ChangeRoleFactorStyleBtn"), 12,
                        Hex("#3A6EA5FF")),
              50)
        << "the style button";
}

} // namespace

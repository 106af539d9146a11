/*
 * Renders the draw probability screen at level 10 into a real window and checks colours in the
 * saved picture. The panel is built and stepped to the top before the window exists; the window
 * then draws a few frames, saves a PNG, and the test reads that file back. Positions are given in
 * the screen's own units and turned into pixels by At.
 */
#include "liveops/lottery/LotteryFixture.h"

#include "core/injection/Injector.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/DrawList.h"
#include "engine/ui/UIContent.h"
#include "liveops/LiveOpsComponentTypes.h"
#include "liveops/lottery/ShopProbabilityPanel.h"
#include "liveops/lottery/ShopProbabilityPanelParam.h"
#include "liveops/lottery/ShopProbabilityPanelView.h"
#include "support/XvfbDisplay.h"
#include "ui/startup/UIComponentTypes.h"
#include "ui/text/MyText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace liveops_test
{
namespace
{

engine::Color Hex(const char* text)
{
    engine::Color colour;
    engine::TemplateSettings::ParseColor(text, colour);
    return colour;
}

// Each channel may differ by less than 0.03, under 8 steps of 255, which allows for rounding on
// the way through the picture. Alpha is not compared.
bool Near(engine::Color a, engine::Color b)
{
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

// The draw probability screen at the top level in a real window on the virtual X display.
class ShopProbabilityScreenshotTest : public LotteryFixture
{
protected:
    void SetUp() override
    {
        // Without the virtual display the test is skipped, while a display that is installed but
        // does not start counts as a failure.
        if (!testing_support::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_NE(testing_support::XvfbDisplay::Shared(), nullptr) << "Xvfb did not start";
        engine::UIContent::Register();
        UIComponentTypes::Register();
        LiveOpsComponentTypes::Register();
        LotteryFixture::SetUp();
    }

    void TearDown() override
    {
        // The window goes first, so nothing draws any more when the draw list is cleared and the
        // panel disposed.
        m_Window.reset();
        engine::DrawList::Mutable().Clear();
        if (m_Panel) m_Panel->Dispose();
        m_Panel.reset();
        LotteryFixture::TearDown();
        engine::Application::Reset();
    }

    // Turns a position measured from the screen's centre, y upwards, into a pixel of the picture,
    // whose centre is (270, 480) at half scale with y downwards. For example (-350, 415) becomes
    // (95, 273).
    static engine::Color At(const engine::PixelImage& image, float x, float y)
    {
        return image.At(static_cast<int>(std::lround(270.0f + x / 2.0f)),
                        static_cast<int>(std::lround(480.0f - y / 2.0f)));
    }

    std::unique_ptr<ShopProbabilityPanel> m_Panel;
    std::unique_ptr<engine::SdlBackend> m_Window;
};

TEST_F(ShopProbabilityScreenshotTest, TheTopLevelShowsItsRowsAndNoNextButton)
{
    const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>("ShopProbabilityPanel");
    ASSERT_NE(handle.Result(), nullptr);
    engine::GameObject* made = engine::Instantiate(*handle.Result());
    handle.Release();
    auto* view = made->GetComponent<ShopProbabilityPanelView>();
    ASSERT_NE(view, nullptr);
    Injection::Injector(Context()).Inject(view);
    auto param = std::make_shared<ShopProbabilityPanelParam>();
    m_Panel = UIBasePanel::Make<ShopProbabilityPanel>(param, &Context());
    m_Panel->Mediate(view);
    m_Panel->InitFinish();
    m_Panel->Open(param, {});
    // Nine steps lead from level 1 to 10. The handler is called directly, as this fixture sets up
    // no event system for taps.
    for (int i = 0; i < 9; ++i)
        m_Panel->OnNextLvBtnClick();
    RunFrames(40);
    ASSERT_EQ(view->lvTxt->Text(), "Lv10");

    engine::SdlBackendOptions options;
    // A fixed step without pacing makes the frames independent of the machine's speed.
    options.fixedFrameTime = 1.0f / 60.0f;
    options.paced = false;
    m_Window = std::make_unique<engine::SdlBackend>(options);
    ASSERT_TRUE(m_Window->IsOpen());
    m_Window->RunFrames(3);
    const std::filesystem::path file = App().DataDir() / "probability.png";
    ASSERT_TRUE(m_Window->SaveScreenshot(file));
    // If the variable is set, its value is the path where a copy is kept for viewing, replacing an
    // older one.
    if (const char* keep = std::getenv("PROBABILITY_SCREENSHOT"))
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    const auto shot = engine::PngFile::Read(file);
    ASSERT_TRUE(shot);

    const engine::Color button = Hex("#2F7D4FFF");
    EXPECT_TRUE(Near(At(*shot, -350, 415), button)) << "the previous button";
    // The spot where the next button would be; both buttons sit at the same height, so the check
    // above shows that the row of buttons was drawn at all.
    EXPECT_FALSE(Near(At(*shot, 250, 415), button)) << "no next button at level 10";
    const engine::Color row = Hex("#2E4A6EFF");
    for (int k = 0; k < 6; ++k)
    {
        // Rows are 110 units apart, from 250 for the first down to -300 for the sixth.
        const float y = 250.0f - 110.0f * static_cast<float>(k);
        EXPECT_TRUE(Near(At(*shot, 20, y), row)) << "row " << k;
        // The chance is written on the row's right part.
        const int left = static_cast<int>(270 + 80 / 2), top = static_cast<int>(480 - (y + 40) / 2);
        // The text is looked for in 140 by 40 pixels around the row's middle height; for row 0
        // that starts at (310, 335). More than 20 pixels unlike the row's colour mean something is
        // written there, whatever the digits.
        EXPECT_GT(shot->CountDiffering(left, top, 140, 40, row), 20u) << "the chance of row " << k;
    }
}

} // namespace
} // namespace liveops_test

/*
 * Renders the sample screen through the SDL backend and checks it from outside, by reading pixels
 * of a screenshot and by posting mouse events. The fixture opens the backend, starts the content
 * system on the sample folder, instantiates "SampleScreen" and connects the backend's input to the
 * UI event system; teardown undoes this. The pixel test turns layout boxes into window boxes
 * before it samples, while the click test works in screen pixels with y up.
 */
#include "SampleContent.h"
#include "SdlFixture.h"

#include "engine/backend/sdl/PngFile.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIContent.h"

#include <gtest/gtest.h>

namespace sdl_test
{
namespace
{

using engine::Color;

constexpr int Width = 540;
constexpr int Height = 960;
const Color Background{0x20 / 255.0f, 0x30 / 255.0f, 0x40 / 255.0f, 1.0f};

// A box given in the 1080 x 1920 layout (centre offset from the screen's centre, size), as
// (x, y, w, h) rows-from-the-top in the 540 x 960 window.
struct Box
{
    int x, y, w, h;
};

// Flips the y axis and halves all lengths, as 1080 x 1920 shrinks to 540 x 960. For the hero
// picture (0, 500, 400, 400): left = 270 - 200 * 0.5 = 170, top = 480 - (500 + 200) * 0.5 = 130,
// size 200 x 200.
Box InWindow(float centreX, float centreY, float width, float height)
{
    const float scale = 0.5f;
    const float left = Width * 0.5f + (centreX - width * 0.5f) * scale;
    const float top = Height * 0.5f - (centreY + height * 0.5f) * scale;
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(width * scale),
            static_cast<int>(height * scale)};
}

class SdlSampleScreenTest : public SdlFixture
{
protected:
    void SetUp() override
    {
        SdlFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for here before the backend is used.
        if (IsSkipped() || HasFatalFailure()) return;
        engine::UIContent::Register();
        ASSERT_TRUE(engine::ContentSystem::Initialize(m_Content.Root()));
        const auto asset = engine::ContentSystem::LoadSync<engine::TemplateAsset>("SampleScreen").Result();
        ASSERT_NE(asset, nullptr);
        m_Screen = engine::Instantiate(*asset);
        Backend().SetInputSink(&engine::EventSystem::Input());
    }

    void TearDown() override
    {
        // TearDown also runs after a SetUp that stopped early, so the backend may not be open. The
        // sink is taken off while the backend still exists.
        if (Backend().IsOpen()) Backend().SetInputSink(nullptr);
        SdlFixture::TearDown();
        engine::ContentSystem::Shutdown();
    }

    SampleContent m_Content;
    engine::GameObject* m_Screen = nullptr;
};

TEST_F(SdlSampleScreenTest, RendersImageTextsAndButton)
{
    Backend().RunFrames(3);
    const std::filesystem::path file = m_Content.Root() / "shot.png";
    ASSERT_TRUE(Backend().SaveScreenshot(file));
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto shot = engine::PngFile::Read(file);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, Width);
    ASSERT_EQ(shot->height, Height);

    EXPECT_GT(shot->DistinctColors(0, 0, Width, Height), 20u) << "not a blank screen";
    // The background fills the corners.
    const Color corner = shot->At(5, 5);
    // 0.02 allows about 5 steps of 255 in a channel.
    EXPECT_NEAR(corner.r, Background.r, 0.02f);
    EXPECT_NEAR(corner.b, Background.b, 0.02f);

    // The hero picture, its two halves.
    const Box hero = InWindow(0, 500, 400, 400);
    // A quarter and three quarters across, at half height: (220, 230) for the red half and (320,
    // 230) for the green one, both well away from the seam at x = 270.
    const Color left = shot->At(hero.x + hero.w / 4, hero.y + hero.h / 2);
    const Color right = shot->At(hero.x + hero.w * 3 / 4, hero.y + hero.h / 2);
    EXPECT_GT(left.r, 0.9f);
    EXPECT_LT(left.g, 0.1f);
    EXPECT_GT(right.g, 0.9f);
    EXPECT_LT(right.r, 0.1f);

    // Both titles have ink on the background, and the button its label on its colour.
    const Box title = InWindow(0, 150, 1000, 120);
    const Box subtitle = InWindow(0, 0, 1000, 120);
    // The title covers rows 375 to 434 and the subtitle rows 450 to 509, so neither count can
    // include the other's ink.
    EXPECT_GT(shot->CountDiffering(title.x, title.y, title.w, title.h, Background), 400u);
    EXPECT_GT(shot->CountDiffering(subtitle.x, subtitle.y, subtitle.w, subtitle.h, Background), 400u);
    const Box button = InWindow(0, -400, 500, 160);
    const Color buttonColor{0xE0 / 255.0f, 0xB0 / 255.0f, 0x40 / 255.0f, 1.0f};
    EXPECT_GT(shot->CountDiffering(button.x, button.y, button.w, button.h, buttonColor), 200u);
    // The box is 250 x 80 = 20000 pixels. The lower limit shows that a label is there, this upper
    // one of 10000 that the button's own colour still fills more than half.
    EXPECT_LT(shot->CountDiffering(button.x, button.y, button.w, button.h, buttonColor),
              static_cast<std::size_t>(button.w * button.h / 2));
}

TEST_F(SdlSampleScreenTest, MouseClickOnTheButtonIsDelivered)
{
    engine::GameObject* buttonObject = m_Screen->Find("StartBtn");
    ASSERT_NE(buttonObject, nullptr);
    auto* button = buttonObject->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->OnClick().AddListener([&clicks] { ++clicks; });
    Backend().RunFrames(2);

    // The button's centre in screen pixels (y up): 200 layout pixels below the middle.
    const engine::Vector2 centre{Width * 0.5f, Height * 0.5f - 200.0f};
    // Press and release fall into different frames here, whereas the press beside the button below
    // posts both before one run.
    Backend().PostMouse(engine::PointerPhase::Down, centre);
    Backend().RunFrame();
    Backend().PostMouse(engine::PointerPhase::Up, centre);
    Backend().RunFrames(2);
    EXPECT_EQ(clicks, 1);

    // A press beside the button clicks nothing.
    Backend().PostMouse(engine::PointerPhase::Down, {20.0f, 20.0f});
    Backend().PostMouse(engine::PointerPhase::Up, {20.0f, 20.0f});
    Backend().RunFrames(2);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace sdl_test

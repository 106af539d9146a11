/*
 * Renders the guide overlay over a white screen in an SDL window and checks the brightness of
 * single pixels, so the mask is tested as it is drawn. SetUp builds the white screen with one
 * target and an overlay that starts closed. ShowStep raises the open event and lets the hole
 * finish shrinking, and the tests then read the image back. Points are given in canvas units
 * around the centre, and PixelAt turns them into window pixels.
 */
#include "GuidePanelFixture.h"
#include "engine/backend/sdl/SdlFixture.h"

#include "core/GlobalEnum.h"
#include "core/events/EventManager.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIContent.h"
#include "ui/guide/GuideCommandItem.h"
#include "ui/guide/GuideComponents.h"
#include "ui/guide/GuideData.h"
#include "ui/guide/GuidePanel.h"
#include "ui/startup/UIComponentTypes.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

namespace
{

using engine::Color;

constexpr int Width = 540;
constexpr int Height = 960;
// The canvases lay out 1080 × 1920 on the 540 × 960 window.
constexpr float Scale = 0.5f;

// The window pixel (rows from the top) of a canvas point.
Color PixelAt(const engine::PixelImage& image, float canvasX, float canvasY)
{
    // Canvas y grows upwards from the centre and image rows grow downwards, hence the minus for y.
    // The point (120, 330) becomes x = 270 + 60 = 330 and y = 480 - 165 = 315.
    const int x = static_cast<int>(Width / 2.0f + canvasX * Scale);
    const int y = static_cast<int>(Height / 2.0f - canvasY * Scale);
    return image.At(x, y);
}

float Brightness(Color c)
{
    return (c.r + c.g + c.b) / 3.0f;
}

// The real overlay over a white screen in the SDL window.
class GuideOverlaySdlTest : public sdl_test::SdlFixture
{
protected:
    void SetUp() override
    {
        SdlFixture::SetUp();
        // A skip or a fatal failure in the base SetUp does not leave this one by itself.
        if (IsSkipped() || HasFatalFailure()) return;
        // The component types have to be known before the template that uses them is instantiated.
        engine::UIContent::Register();
        UIComponentTypes::Register();
        GuideComponents::Register();
        ASSERT_TRUE(engine::ContentSystem::Initialize(m_Content.Root()));

        engine::GameObject* screen = engine::GameObject::CreateUI("Screen");
        screen->AddComponent<engine::Canvas>();
        auto* scaler = screen->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080.0f, 1920.0f});
        engine::GameObject* background = engine::GameObject::CreateUI("Background", screen);
        // Anchors at opposite corners with no extra size make the background fill the canvas. It
        // and the target are white, so dark pixels have to come from the overlay.
        background->GetRectTransform()->SetAnchorMin({0.0f, 0.0f});
        background->GetRectTransform()->SetAnchorMax({1.0f, 1.0f});
        background->GetRectTransform()->SetSizeDelta({0.0f, 0.0f});
        background->AddComponent<engine::Image>()->SetColor(Color::White());
        engine::GameObject* target = engine::GameObject::CreateUI("Target", screen);
        target->GetRectTransform()->SetAnchoredPosition({0.0f, 300.0f});
        target->GetRectTransform()->SetSizeDelta({400.0f, 200.0f});
        target->AddComponent<engine::Image>()->SetColor(Color::White());
        target->AddComponent<UIButton>();
        m_Target = target->AddComponent<GuideCommandItem>();

        const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>("GuidePanel");
        ASSERT_NE(handle.Result(), nullptr);
        m_Overlay = engine::Instantiate(*handle.Result());
        handle.Release();
        ASSERT_NE(m_Overlay, nullptr);
        m_Overlay->GetComponent<GuidePanel>()->Close();
        Backend().RunFrames(2);
    }

    void TearDown() override
    {
        // Still null when SetUp ended early, as TearDown runs even then. The overlay is destroyed
        // before the base fixture is torn down, and the content is shut down last.
        if (m_Overlay != nullptr) engine::GameObject::Destroy(m_Overlay);
        SdlFixture::TearDown();
        engine::ContentSystem::Shutdown();
    }

    void ShowStep(LumoFrameWork::GlobalEnum::GuideMaskShapeType shape)
    {
        // The event carries the address of this local, which stays valid until the frames below
        // have run.
        GuideData data(static_cast<int>(shape),
                       static_cast<int>(LumoFrameWork::GlobalEnum::DecoratorType::OnlyMask), m_Target, "");
        LumoFrameWork::EventManager::OpenGuideEvent.BroadCastEvent(&data);
        // The hole shrinks over 0.3 s; frames last 1/60 s.
        Backend().RunFrames(30);
    }

    guide_test::OverlayContent m_Content;
    GuideCommandItem* m_Target = nullptr;
    engine::GameObject* m_Overlay = nullptr;
};

TEST_F(GuideOverlaySdlTest, TheScreenIsDarkAroundARectangularHoleAndBrightInIt)
{
    auto before = Backend().CapturePixels();
    ASSERT_TRUE(before);
    EXPECT_GT(Brightness(PixelAt(*before, 0.0f, -600.0f)), 0.95f) << "no overlay while no step shows";

    ShowStep(LumoFrameWork::GlobalEnum::GuideMaskShapeType::Rect);
    const std::filesystem::path file = m_Content.Root() / "guide.png";
    ASSERT_TRUE(Backend().SaveScreenshot(file));
    const auto shot = engine::PngFile::Read(file);
    ASSERT_TRUE(shot);
    // The size is checked before pixels are read, since PixelAt relies on 540 × 960.
    ASSERT_EQ(shot->width, Width);
    ASSERT_EQ(shot->height, Height);

    // The hole is 320 × 160 around (0, 300); the hand hangs below its centre.
    for (auto [x, y] : {std::pair{120.0f, 330.0f}, std::pair{-140.0f, 260.0f}, std::pair{140.0f, 360.0f}})
        EXPECT_GT(Brightness(PixelAt(*shot, x, y)), 0.95f) << "in the hole at " << x << ", " << y;
    // The hole spans x from -160 to 160 and y from 220 to 380, so (120, 420) lies 40 above its
    // edge and (±400, 300) well to its sides.
    for (auto [x, y] : {std::pair{0.0f, -600.0f}, std::pair{-400.0f, 300.0f}, std::pair{400.0f, 300.0f},
                        std::pair{120.0f, 420.0f}, std::pair{0.0f, 800.0f}})
        EXPECT_LT(Brightness(PixelAt(*shot, x, y)), 0.4f) << "around the hole at " << x << ", " << y;
}

TEST_F(GuideOverlaySdlTest, ACircularHoleIsRound)
{
    ShowStep(LumoFrameWork::GlobalEnum::GuideMaskShapeType::Circle);
    const auto shot = Backend().CapturePixels();
    ASSERT_TRUE(shot);
    // Radius 0.65 × half the diagonal of 400 × 200: about 145.
    EXPECT_GT(Brightness(PixelAt(*shot, 130.0f, 300.0f)), 0.95f) << "inside on the horizontal";
    EXPECT_GT(Brightness(PixelAt(*shot, -100.0f, 380.0f)), 0.95f) << "inside towards the upper left";
    // This point is √(130² + 100²) ≈ 164 from the centre (0, 300): beyond the radius of 145, but
    // inside a square with that half side. The point before it, at √(100² + 80²) ≈ 128, is inside
    // the circle.
    EXPECT_LT(Brightness(PixelAt(*shot, 130.0f, 400.0f)), 0.4f)
        << "the square's corner is outside the circle";
    EXPECT_LT(Brightness(PixelAt(*shot, 170.0f, 300.0f)), 0.4f) << "beyond the radius";
}

} // namespace

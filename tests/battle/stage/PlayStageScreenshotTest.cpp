#include "StageFixture.h"

#include "battle/views/BloodView.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList.h"
#include "support/XvfbDisplay.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace stage_test
{
namespace
{

// The content's "#RRGGBBAA" colours.
engine::Color Hex(const char* text)
{
    engine::Color colour;
    engine::TemplateSettings::ParseColor(text, colour);
    return colour;
}

// The battle in play in a real window on the virtual X display: the game runs headless until a
// monster has been hurt, then the window draws the same scene and the test reads its pixels.
class PlayStageScreenshotTest : public StageFixture
{
protected:
    void SetUp() override
    {
        if (!testing_support::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_NE(testing_support::XvfbDisplay::Shared(), nullptr) << "Xvfb did not start";
        StageFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform()->SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
        m_Camera = cameraObject->AddComponent<engine::Camera>();
    }

    void TearDown() override
    {
        m_Window.reset();
        engine::DrawList::Mutable().Clear();
        StageFixture::TearDown();
        engine::Application::Reset();
    }

    // Opens the window and draws a few frames of the scene as it stands.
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

    // The window pixel of a world point (rows from the top).
    engine::Color PixelOf(const engine::PixelImage& image, engine::Vector3 world) const
    {
        const engine::Vector3 screen = m_Camera->WorldToScreenPoint(world);
        return image.At(static_cast<int>(std::lround(screen.x)),
                        image.height - 1 - static_cast<int>(std::lround(screen.y)));
    }

    // Pixels within a box of world units around a point whose colour is near the given one.
    int CountNear(const engine::PixelImage& image, engine::Vector3 centre, float halfWidth, float halfHeight,
                  engine::Color colour) const
    {
        const engine::Vector3 low =
            m_Camera->WorldToScreenPoint(centre - engine::Vector3(halfWidth, halfHeight, 0));
        const engine::Vector3 high =
            m_Camera->WorldToScreenPoint(centre + engine::Vector3(halfWidth, halfHeight, 0));
        int count = 0;
        for (int x = static_cast<int>(low.x); x <= static_cast<int>(high.x); ++x)
            for (int y = static_cast<int>(low.y); y <= static_cast<int>(high.y); ++y)
            {
                const engine::Color c = image.At(x, image.height - 1 - y);
                if (std::fabs(c.r - colour.r) < 0.03f && std::fabs(c.g - colour.g) < 0.03f &&
                    std::fabs(c.b - colour.b) < 0.03f)
                    ++count;
            }
        return count;
    }

    engine::Camera* m_Camera = nullptr;
    std::unique_ptr<engine::SdlBackend> m_Window;
};

TEST_F(PlayStageScreenshotTest, TheBattleShowsHeroMonstersAndHealthBars)
{
    StartStage();
    ASSERT_TRUE(RunUntilWaveOnField(400));
    ASSERT_TRUE(RunStageUntil(
        [this]
        {
            MonsterModel* first = MonsterModelAt(0);
            return first != nullptr && first->Hp() < first->HpMax();
        },
        60 * 20))
        << "no monster was hurt";

    const std::filesystem::path file = m_App->DataDir() / "battle.png";
    const auto shot = Shoot(file);
    ASSERT_TRUE(shot) << "no screenshot";
    if (const char* keep = std::getenv("BATTLE_SCREENSHOT"))
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(shot->width, 540);
    ASSERT_EQ(shot->height, 960);

    // The scene: the road's colour below the field, the sky high above it.
    const engine::Color road = Hex("#6B5A3CFF");
    const engine::Color sky = Hex("#24324AFF");
    EXPECT_GT(CountNear(*shot, engine::Vector3(0.0f, 1.7f, 0.0f), 0.3f, 0.1f, road), 10) << "the road";
    EXPECT_GT(CountNear(*shot, engine::Vector3(0.0f, 8.0f, 0.0f), 0.3f, 0.3f, sky), 10) << "the sky";

    // The hero and the monsters are figures over the road: their body pixels are none of the
    // scene's colours.
    const auto isScene = [&](engine::Color c)
    {
        for (const engine::Color s : {road, sky, Hex("#3C5A78FF")})
            if (std::fabs(c.r - s.r) < 0.03f && std::fabs(c.g - s.g) < 0.03f && std::fabs(c.b - s.b) < 0.03f)
                return true;
        return false;
    };
    RoleEntity* hero = Stage().CurRoleEntity();
    ASSERT_NE(hero, nullptr);
    const engine::Vector3 heroAt = hero->View()->Position();
    EXPECT_FALSE(isScene(PixelOf(*shot, heroAt + engine::Vector3(0.0f, 0.9f, 0.0f)))) << "the hero's body";
    ASSERT_FALSE(Stage().CurMonsters().empty());
    for (MonsterEntity* monster : Stage().CurMonsters())
    {
        const engine::Vector3 at = monster->View()->Position();
        EXPECT_FALSE(isScene(PixelOf(*shot, at + engine::Vector3(0.0f, 0.9f, 0.0f)))) << "a monster's body";
    }

    // The bars: the hero's green fill above the hero, the hurt monster's red fill above it.
    EXPECT_GT(CountNear(*shot, heroAt + engine::Vector3(0.0f, 2.2f, 0.0f), 0.8f, 0.6f, Hex("#3CC85AFF")), 20)
        << "the hero's health bar";
    const engine::Vector3 hurtAt = Stage().CurMonsters().front()->View()->Position();
    EXPECT_GT(CountNear(*shot, hurtAt + engine::Vector3(0.0f, 2.2f, 0.0f), 0.8f, 0.6f, Hex("#DC3C3CFF")), 20)
        << "the hurt monster's health bar";
}

} // namespace
} // namespace stage_test

#include "StageFixture.h"

#include "battle/views/BloodView.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "support/WindowShot.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace stage_test
{
namespace
{

using window_shot::Hex;

// The battle in play in a real window on the virtual X display: the game runs headless until a
// monster has been hurt, then the window draws the same scene and the test reads its pixels.
class PlayStageScreenshotTest : public window_shot::WindowShotFixture<StageFixture>
{
protected:
    void SetUp() override
    {
        WindowShotFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform()->SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
        m_Camera = cameraObject->AddComponent<engine::Camera>();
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

    const auto shot = ShootTo(m_App->DataDir() / "battle.png", "BATTLE_SCREENSHOT");
    ASSERT_TRUE(shot) << "no screenshot";
    ASSERT_EQ(shot->width, 540);
    ASSERT_EQ(shot->height, 960);

    // The scene: the road's brown ground below the field, a blue sky high above it.
    const engine::Color road = PixelOf(*shot, engine::Vector3(0.0f, 1.7f, 0.0f));
    EXPECT_TRUE(road.r > road.g && road.g > road.b && road.r > road.b + 0.15f) << "the road";
    const engine::Color sky = PixelOf(*shot, engine::Vector3(0.0f, 8.0f, 0.0f));
    EXPECT_TRUE(sky.b > sky.r + 0.1f && sky.b > sky.g) << "the sky";

    // The hero and the monsters are figures over the road: their body pixels are none of the
    // scene's colours.
    const auto isScene = [&](engine::Color c)
    {
        for (const engine::Color s : {road, sky})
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

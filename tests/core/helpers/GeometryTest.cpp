/*
 * Checks the 2D geometry helpers, the layout generators for points around the view, and the
 * conversion from screen to world positions. Plain vector cases come first; later ones create
 * engine objects, because those helpers read transforms, rectangles or the main camera. Layout
 * functions accept a view centre or fall back to the main camera, and both ways are compared.
 * Engine objects live in a global runtime, so tests that create them reset it at the end.
 */
#include "core/helpers/GameMathGeometry.h"
#include "core/helpers/ToolsGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "support/LogCapture.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using engine::Vector3;

struct AngleCase
{
    Vector3 point1;
    float degrees;
};

TEST(ToolsGeometryTest, AngleGrowsCounterclockwiseFromUp)
{
    const Vector3 origin{2, 3, 0};
    // The directions are up, left, down and right of (2, 3), then the diagonals. Straight up gives
    // 360, not 0, so callers cannot expect a range that starts at 0.
    const AngleCase cases[] = {
        {{2, 8, 0}, 360}, {{-4, 3, 0}, 90}, {{2, -1, 0}, 180}, {{9, 3, 0}, 270},
        {{3, 4, 0}, 315}, {{1, 4, 0}, 45},  {{1, 2, 0}, 135},  {{3, 2, 0}, 225},
    };
    for (const AngleCase& c : cases)
        EXPECT_NEAR(Tools::GetAngle(c.point1, origin), c.degrees, 1e-3f) << c.point1.x << "," << c.point1.y;
    // Equal points have no direction; the check requires a number but does not fix which one.
    EXPECT_FALSE(std::isnan(Tools::GetAngle(origin, origin)));
}

TEST(ToolsGeometryTest, AngleBetweenTransforms)
{
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    a->GetTransform()->SetPosition({0, 0, 0});
    b->GetTransform()->SetPosition({-1, 0, 0});
    EXPECT_NEAR(Tools::GetAngle(*b->GetTransform(), *a->GetTransform()), 90, 1e-3f);

    // The mirror test with the target's own up direction: turned upside down, it flips.
    EXPECT_TRUE(Tools::NeedMarrior(Vector3{1, 0, 0}, *a->GetTransform()));
    // A half turn around z points the target's up direction down, so the point at x = 1 changes
    // sides.
    a->GetTransform()->SetEulerAngles({0, 0, 180});
    EXPECT_FALSE(Tools::NeedMarrior(Vector3{1, 0, 0}, *a->GetTransform()));
    // Removes the objects created here, since this test has no fixture to do it.
    engine::Runtime::Reset();
}

TEST(ToolsGeometryTest, MirrorWhenRightOfTheTarget)
{
    EXPECT_TRUE(Tools::NeedMarrior(Vector3{2, 0, 0}, Vector3{1, 5, 0}));
    // Equal x counts as not right of the target, and the differing y plays no part.
    EXPECT_FALSE(Tools::NeedMarrior(Vector3{1, 0, 0}, Vector3{1, 5, 0}));
    EXPECT_FALSE(Tools::NeedMarrior(Vector3{0, 0, 0}, Vector3{1, 5, 0}));
}

TEST(ToolsGeometryTest, InRectIncludesTheBorder)
{
    // The first size, 6, runs along y and the second, 4, along x. The rectangle therefore spans x
    // from 8 to 12 and y from 17 to 23, which is why (10, 23) is inside and (13, 24) is not.
    const Vector3 center{10, 20, 0};
    const std::pair<Vector3, bool> cases[] = {
        {{10, 20, 0}, true}, {{12, 20, 0}, true},     {{8, 20, 0}, true},       {{10, 23, 0}, true},
        {{12, 23, 0}, true}, {{7.99f, 20, 0}, false}, {{10, 23.01f, 0}, false}, {{13, 24, 0}, false},
    };
    for (const auto& [point, inside] : cases)
        EXPECT_EQ(Tools::InRect(center, 6, 4, point), inside) << point.x << "," << point.y;
    EXPECT_FLOAT_EQ(Tools::GetCross({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), 1);
}

TEST(ToolsGeometryTest, HeartPoints)
{
    EXPECT_TRUE(Tools::GetHeart({0, 0, 0}, 0, 1, 1, 13, 5, 2).empty());
    // Four points step t by pi / 2. At t = 0 the height is 13 - 5 - 2 - 1 = 5; at t = pi / 2 it is
    // 0 + 5 - 0 - 1 = 4.
    const std::vector<Vector3> heart = Tools::GetHeart({1, 2, 5}, 4, 16, 1, 13, 5, 2);
    ASSERT_EQ(heart.size(), 4u);
    // t = 0: x = 0, y = 13 - 5 - 2 - 1; t = pi/2: x = 16, y = 5 + 1 - 1 = ... the cos terms.
    EXPECT_NEAR(heart[0].x, 1, 1e-5f);
    EXPECT_NEAR(heart[0].y, 2 + 5, 1e-5f);
    EXPECT_NEAR(heart[1].x, 1 + 16, 1e-4f);
    EXPECT_NEAR(heart[1].y, 2 + (0 + 5 - 0 - 1), 1e-4f);
    // The centre has z = 5, but the points are placed at z = 0.
    EXPECT_EQ(heart[1].z, 0);
}

TEST(GameMathGeometryTest, DistancesAndDepth)
{
    const Vector3 a{1, 2, 3}, b{4, 6, 15};
    // The differences are 3, 4 and 12. The xy forms ignore the last one and give 9 + 16 = 25; the
    // full form gives 25 + 144 = 169.
    EXPECT_FLOAT_EQ(GameMath::D2xy(a, b), 25);
    EXPECT_FLOAT_EQ(GameMath::Dxy(a, b), 5);
    // The range is passed already squared and the border counts as inside, so 25 passes for a
    // distance of 5.
    EXPECT_TRUE(GameMath::AreInsideRangeXY(a, b, 25));
    EXPECT_FALSE(GameMath::AreInsideRangeXY(a, b, 24.9f));
    EXPECT_FLOAT_EQ(GameMath::D2(a, b), 169);
    EXPECT_FLOAT_EQ(GameMath::D(a, b), 13);
    // Depth is derived from height as y / 100, so -250 gives -2.5 and the incoming z of 7 is
    // discarded.
    EXPECT_EQ(GameMath::ConvertToScreenSpace({3, -250, 7}), (Vector3{3, -250, -2.5f}));
    EXPECT_FLOAT_EQ(GameMath::ConvertToScreenSpaceZ(50), 0.5f);
}

TEST(GameMathGeometryTest, RectViewportPoints)
{
    engine::GameObject* ui = engine::GameObject::CreateUI("Panel");
    engine::RectTransform* rect = ui->GetRectTransform();
    ASSERT_NE(rect, nullptr);
    rect->SetSizeDelta({200, 100});
    rect->SetPosition({10, 20, 0});
    // The corners run bottom left, top left, top right, bottom right, so the viewport points below
    // have to follow the same order.
    const std::array<Vector3, 4> corners = rect->GetWorldCorners();
    const auto at = [&](float x, float y) { return GameMath::RectViewportToWorldPosition(*rect, {x, y}); };
    EXPECT_EQ(at(0, 0), corners[0]);
    EXPECT_EQ(at(0, 1), corners[1]);
    EXPECT_EQ(at(1, 1), corners[2]);
    EXPECT_EQ(at(1, 0), corners[3]);
    const Vector3 middle = at(0.5f, 0.5f);
    EXPECT_NEAR(middle.x, 10, 1e-3f);
    EXPECT_NEAR(middle.y, 20, 1e-3f);
    // The left edge is at 10 - 100 = -90, and 1.5 * 200 further is 210.
    const Vector3 beyond = at(1.5f, 0.5f); // nothing is held between 0 and 1
    EXPECT_NEAR(beyond.x, 10 + 200, 1e-3f);
    engine::Runtime::Reset();
}

} // namespace

namespace
{

TEST(ToolsLayoutTest, DiagonalPointsGatherBeyondTheTopLeftCorner)
{
    // A fixed seed makes the scattered points repeatable.
    testing_support::SeededRandom seeded(8);
    const Vector3 view{1, 2, -10};
    const std::vector<Vector3> points = Tools::GetDiagonal(50, 0.5f, view);
    ASSERT_EQ(points.size(), 50u);
    // Screen ratio 1 outside a running game: the spot is (1 - 5.4 - 0.5, 2 + 9.6 + 0.5).
    for (const Vector3& p : points)
    {
        // The distance 0.5 both pushes the spot out of the view and limits the scatter around it,
        // hence a tolerance of just over 0.5.
        EXPECT_NEAR(p.x, 1 - 5.4f - 0.5f, 0.5001f);
        EXPECT_NEAR(p.y, 2 + 9.6f + 0.5f, 0.5001f);
        EXPECT_EQ(p.z, 0);
    }
    EXPECT_TRUE(Tools::GetDiagonal(0, 1, view).empty());
}

TEST(ToolsLayoutTest, TopAndDownLines)
{
    // Six points in two lines give three per line. The width of 10.8 is split into three parts of
    // 3.6, which puts the lines at x = -1.8 and x = 1.8.
    const std::vector<Vector3> points = Tools::GetTopAndDown(6, 2, 0.5f, Vector3{0, 0, 0});
    ASSERT_EQ(points.size(), 6u);
    // Line 0 above the view, line 1 below it, each three points 0.5 apart going up.
    EXPECT_NEAR(points[0].x, -5.4f + 5.4f * 2 / 3, 1e-5f);
    EXPECT_NEAR(points[0].y, 9.6f, 1e-5f);
    EXPECT_NEAR(points[2].y, 9.6f + 1.0f, 1e-5f);
    EXPECT_NEAR(points[3].x, -5.4f + 5.4f * 2 / 3 * 2, 1e-5f);
    // The lower line starts 3 * 0.5 = 1.5 below the edge and climbs, so its last point is still
    // 0.5 outside the view.
    EXPECT_NEAR(points[3].y, -9.6f - 1.5f, 1e-5f);
    EXPECT_NEAR(points[5].y, -9.6f - 0.5f, 1e-5f);

    testing_support::LogCapture log;
    // Five points do not divide into two lines, zero lines cannot be filled, and one point is too
    // few for two. Each case logs one error and returns nothing.
    EXPECT_TRUE(Tools::GetTopAndDown(5, 2, 0.5f, Vector3{}).empty());
    EXPECT_TRUE(Tools::GetTopAndDown(4, 0, 0.5f, Vector3{}).empty());
    EXPECT_TRUE(Tools::GetTopAndDown(1, 2, 0.5f, Vector3{}).empty());
    EXPECT_EQ(log.ErrorCount(), 3u);
}

} // namespace

namespace
{

// A main camera at (2, 1, -10) on the 1080 x 1920 reference screen: 100 pixels per unit.
class MainCameraLayoutTest : public ::testing::Test
{
protected:
    MainCameraLayoutTest()
    {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        // The camera is looked up as the main one, so both the tag and the component are set
        // before a test body runs.
        object->SetTag("MainCamera");
        object->AddComponent<engine::Camera>();
        object->GetTransform()->SetPosition({2, 1, -10});
    }
    // Clears the camera even after a failed assertion, so it cannot leak into tests that expect
    // none.
    ~MainCameraLayoutTest() override { engine::Runtime::Reset(); }
};

TEST_F(MainCameraLayoutTest, PointerPositionsMapThroughTheMainCamera)
{
    struct Case
    {
        Vector3 screen;
        Vector3 world;
    };
    // With 100 pixels per unit, (690, 760) lies 150 right of and 200 below the centre, which moves
    // (2, 1) to (3.5, -1). The screen z is the distance from the camera: -10 + 10 = 0.
    const Case cases[] = {
        {{540, 960, 10}, {2, 1, 0}},           // the centre of the screen
        {{690, 760, 10}, {3.5f, -1, 0}},       // right and below
        {{0, 0, 10}, {2 - 5.4f, 1 - 9.6f, 0}}, // the bottom-left corner
        {{540, 960, 0}, {2, 1, -10}},          // no depth: on the camera's plane
    };
    for (const Case& c : cases)
    {
        const Vector3 world = GameMath::ConvertPointerPosToGameSpace(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-3f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(world.y, c.world.y, 1e-3f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(world.z, c.world.z, 1e-3f) << c.screen.x << "," << c.screen.y;
    }
}

TEST_F(MainCameraLayoutTest, LayoutsWithoutAViewCentreUseTheMainCamera)
{
    testing_support::SeededRandom seeded(8);
    const std::vector<Vector3> around = Tools::GetDiagonal(50, 0.5f);
    // Seeding again with the same number restarts the random sequence; without it the two results
    // would differ by chance.
    testing_support::SeededRandom again(8);
    EXPECT_EQ(around, Tools::GetDiagonal(50, 0.5f, Vector3{2, 1, -10}));
    ASSERT_EQ(around.size(), 50u);
    EXPECT_NEAR(around[0].x, 2 - 5.4f - 0.5f, 0.5001f);
    EXPECT_NEAR(around[0].y, 1 + 9.6f + 0.5f, 0.5001f);

    EXPECT_EQ(Tools::GetTopAndDown(6, 2, 0.5f), Tools::GetTopAndDown(6, 2, 0.5f, Vector3{2, 1, -10}));
    const std::vector<Vector3> lines = Tools::GetTopAndDown(6, 2, 0.5f);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NEAR(lines[0].y, 1 + 9.6f, 1e-5f);
}

TEST(MainCameraMissingTest, ConversionsAndLayoutsWithoutAMainCameraAreLogged)
{
    // Starts from an empty runtime, so a camera left by another test cannot be found.
    engine::Runtime::Reset();
    testing_support::LogCapture log;
    const Vector3 world = GameMath::ConvertPointerPosToGameSpace({540, 960, 10});
    EXPECT_EQ(world, Vector3{});
    EXPECT_TRUE(Tools::GetDiagonal(5, 1).empty());
    EXPECT_TRUE(Tools::GetTopAndDown(4, 2, 0.5f).empty());
    // Three failed calls, one error each: the conversion falls back to the zero vector and the
    // layouts to empty lists.
    EXPECT_EQ(log.ErrorCount(), 3u);
    EXPECT_TRUE(log.HasError("no main camera"));
}

} // namespace

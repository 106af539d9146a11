/*
 * Pins the geometry of the projectile paths by sampling them at chosen values of t and comparing
 * with points worked out by hand. Small factories build each kind with fixed settings, and a table
 * pairs them with expected positions. The other tests cover the easing curve, directions, moving
 * the end points and copying through the base class. Most paths run four units along x from the
 * origin, so x shows the progress and y shows what the kind adds to the straight line.
 */
#include "ui/paths/ProjectilePathBomb.h"
#include "ui/paths/ProjectilePathFromAbove.h"
#include "ui/paths/ProjectilePathJumpy.h"
#include "ui/paths/ProjectilePathLinear.h"
#include "ui/paths/ProjectilePathLinearWave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using engine::Vector3;

// Compares each axis on its own with an absolute tolerance; the label tells which case failed.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

struct PointCase
{
    // A factory rather than a path, so each case samples a newly built object and none depends on
    // an earlier one.
    std::string name;
    std::function<std::unique_ptr<ProjectilePath>()> make;
    float t;
    Vector3 expected;
};

const Vector3 kStart{0.0f, 0.0f, 0.0f};
const Vector3 kEnd{4.0f, 0.0f, 0.0f};

std::unique_ptr<ProjectilePath> Linear()
{
    return std::make_unique<ProjectilePathLinear>(kStart, kEnd);
}

// The height is added as a parabola, 4 * height * t * (1 - t). With height 2 at t = 0.25 that is 4
// * 2 * 0.25 * 0.75 = 1.5, and at t = 0.5 the full 2. A negative height bends the path below the
// line.
std::unique_ptr<ProjectilePath> Bomb(float height)
{
    auto path = std::make_unique<ProjectilePathBomb>(kStart, kEnd);
    path->heightAddMax = height;
    return path;
}

// Three hops share t equally, so their peaks lie at 1/6, 1/2 and 5/6. Each hop reaches
// heightAddMax divided by its number: 1, 1/2, 1/3. Dropping the first hop leaves the later heights
// unchanged.
std::unique_ptr<ProjectilePath> Jumpy(bool dontJumpFirst)
{
    auto path = std::make_unique<ProjectilePathJumpy>(kStart, kEnd);
    path->heightAddMax = 1.0f;
    path->jumpCount = 3;
    path->dontJumpFirst = dontJumpFirst;
    return path;
}

// The start differs from the end on every axis to show that positions do not use it. The path
// stays over the end's x and z, and y is 1 + 2 * (1 - t): 3 at the start, 2 halfway, 1 at the end.
std::unique_ptr<ProjectilePath> FromAbove()
{
    auto path =
        std::make_unique<ProjectilePathFromAbove>(Vector3{-5.0f, 7.0f, 1.0f}, Vector3{2.0f, 1.0f, 3.0f});
    path->speedVertical = 2.0f;
    return path;
}

std::unique_ptr<ProjectilePath> Wave()
{
    return std::make_unique<ProjectilePathLinearWave>(kStart, kEnd);
}

// The x of the jumpy path's eased progress at t.
float EasedX(float t)
{
    // Only x is eased; the hops follow the plain t. At t = 1/6 the ease gives 0.5 * sin(pi / 6) =
    // 0.25, so x is 1 while the first hop is exactly at its peak.
    return 4.0f * ProjectilePathJumpy::EaseInOutSine(t, 0.0f, 1.0f, 1.0f);
}

TEST(ProjectilePathTest, PointsOfEachKind)
{
    // The wave's y is a fade times sin(5 * pi * t) at the sampled points. At t = 0.5 the fade is
    // full and sin(2.5 * pi) = 1, so y is 1; at both ends it is back on the line.
    const std::vector<PointCase> cases = {
        {"linear start", Linear, 0.0f, kStart},
        {"linear end", Linear, 1.0f, kEnd},
        {"linear half", Linear, 0.5f, {2.0f, 0.0f, 0.0f}},
        {"linear extrapolates", Linear, 1.5f, {6.0f, 0.0f, 0.0f}},
        {"bomb start", [] { return Bomb(2.0f); }, 0.0f, kStart},
        {"bomb end", [] { return Bomb(2.0f); }, 1.0f, kEnd},
        {"bomb apex", [] { return Bomb(2.0f); }, 0.5f, {2.0f, 2.0f, 0.0f}},
        {"bomb quarter", [] { return Bomb(2.0f); }, 0.25f, {1.0f, 1.5f, 0.0f}},
        {"bomb bent down", [] { return Bomb(-0.2f); }, 0.5f, {2.0f, -0.2f, 0.0f}},
        {"jumpy start", [] { return Jumpy(false); }, 0.0f, kStart},
        {"jumpy end", [] { return Jumpy(false); }, 1.0f, kEnd},
        {"jumpy first hop", [] { return Jumpy(false); }, 1.0f / 6.0f, {EasedX(1.0f / 6.0f), 1.0f, 0.0f}},
        {"jumpy second hop", [] { return Jumpy(false); }, 0.5f, {2.0f, 0.5f, 0.0f}},
        {"jumpy third hop",
         [] { return Jumpy(false); },
         5.0f / 6.0f,
         {EasedX(5.0f / 6.0f), 1.0f / 3.0f, 0.0f}},
        {"jumpy flat first hop", [] { return Jumpy(true); }, 1.0f / 6.0f, {EasedX(1.0f / 6.0f), 0.0f, 0.0f}},
        {"jumpy second hop kept", [] { return Jumpy(true); }, 0.5f, {2.0f, 0.5f, 0.0f}},
        {"from above start", FromAbove, 0.0f, {2.0f, 3.0f, 3.0f}},
        {"from above half", FromAbove, 0.5f, {2.0f, 2.0f, 3.0f}},
        {"from above end", FromAbove, 1.0f, {2.0f, 1.0f, 3.0f}},
        {"wave start", Wave, 0.0f, kStart},
        {"wave end", Wave, 1.0f, kEnd},
        {"wave middle", Wave, 0.5f, {2.0f, 1.0f, 0.0f}},
        // Fading in: a(0.2) = 0.5, sin(pi) = 0.
        {"wave node", Wave, 0.2f, {0.8f, 0.0f, 0.0f}},
        // a(0.1) = 0.25, b = 1, sin(0.5 pi) = 1.
        {"wave fading in", Wave, 0.1f, {0.4f, 0.25f, 0.0f}},
    };
    for (const PointCase& c : cases)
        ExpectNear(c.make()->GetPos(c.t), c.expected, c.name);
}

// The arguments are time, start value, change and duration. In the last check, time 1 of duration
// 2 is halfway, so the result is 2 + 4 * 0.5 = 4: the third argument is a change, not an end
// value.
TEST(ProjectilePathTest, EaseRunsFromZeroThroughHalfToOne)
{
    EXPECT_NEAR(ProjectilePathJumpy::EaseInOutSine(0.0f, 0.0f, 1.0f, 1.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(ProjectilePathJumpy::EaseInOutSine(0.5f, 0.0f, 1.0f, 1.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(ProjectilePathJumpy::EaseInOutSine(1.0f, 0.0f, 1.0f, 1.0f), 1.0f, 1e-6f);
    // Two quarter waves: the first rises fastest at its start, the second at its end.
    EXPECT_NEAR(ProjectilePathJumpy::EaseInOutSine(0.25f, 0.0f, 1.0f, 1.0f),
                0.5f * std::sin(3.1415927f / 4.0f), 1e-6f);
    // The halves mirror each other: about 0.354 at a quarter and 0.646 at three quarters, which
    // add up to 1.
    EXPECT_NEAR(ProjectilePathJumpy::EaseInOutSine(0.75f, 0.0f, 1.0f, 1.0f),
                1.0f - 0.5f * std::cos(3.1415927f / 4.0f), 1e-6f);
    // b and d move and stretch it.
    EXPECT_NEAR(ProjectilePathJumpy::EaseInOutSine(1.0f, 2.0f, 4.0f, 2.0f), 4.0f, 1e-5f);
}

TEST(ProjectilePathTest, DirectionsAreNotNormalised)
{
    // The linear direction is end minus start, whatever t is. The wave reports the same and leaves
    // its swing out, and the falling path gives a plain downward unit whatever its speed.
    ExpectNear(Linear()->GetDir(0.3f), {4.0f, 0.0f, 0.0f}, "linear");
    ExpectNear(Wave()->GetDir(0.3f), {4.0f, 0.0f, 0.0f}, "wave");
    ExpectNear(FromAbove()->GetDir(0.3f), {0.0f, -1.0f, 0.0f}, "from above");
    // Through the points 0.01 before and after: level at the apex, rising before it.
    const auto bomb = Bomb(2.0f);
    // The x difference is 4 * 0.02 = 0.08. The heights at 0.49 and 0.51 are equal, so y cancels
    // out.
    ExpectNear(bomb->GetDir(0.5f), {0.08f, 0.0f, 0.0f}, "bomb apex");
    EXPECT_GT(bomb->GetDir(0.25f).y, 0.0f);
    EXPECT_LT(bomb->GetDir(0.75f).y, 0.0f);
}

TEST(ProjectilePathTest, UpdatePosMovesBothEnds)
{
    auto bomb = Bomb(1.0f);
    bomb->UpdatePos({1.0f, 1.0f, 0.0f}, {3.0f, 1.0f, 0.0f});
    // The new midpoint is (2, 1), and the height of 1 set before the move still applies, giving y
    // = 2.
    ExpectNear(bomb->GetPos(0.5f), {2.0f, 2.0f, 0.0f}, "moved bomb");
    ExpectNear(bomb->GetPos(1.0f), {3.0f, 1.0f, 0.0f}, "moved bomb end");
}

TEST(ProjectilePathTest, CopiesKeepKindPointsAndPublicSettings)
{
    const auto bomb = Bomb(2.0f);
    const auto bombCopy = bomb->GetCopy();
    // GetCopy returns the base type, so the cast proves that the kind survived. The assertion
    // leaves the test on failure, which makes the static_cast below valid.
    ASSERT_NE(dynamic_cast<ProjectilePathBomb*>(bombCopy.get()), nullptr);
    EXPECT_FLOAT_EQ(static_cast<ProjectilePathBomb&>(*bombCopy).heightAddMax, 2.0f);
    ExpectNear(bombCopy->GetPos(0.25f), bomb->GetPos(0.25f), "bomb copy");

    const auto jumpy = Jumpy(true);
    const auto jumpyCopy = jumpy->GetCopy();
    auto* typed = dynamic_cast<ProjectilePathJumpy*>(jumpyCopy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->jumpCount, 3);
    EXPECT_TRUE(typed->dontJumpFirst);

    const auto above = FromAbove();
    const auto aboveCopy = above->GetCopy();
    ASSERT_NE(dynamic_cast<ProjectilePathFromAbove*>(aboveCopy.get()), nullptr);
    ExpectNear(aboveCopy->GetPos(0.0f), above->GetPos(0.0f), "from above copy");
    // The start does not show in this kind's positions, so a copy that lost it would pass the
    // check above; the field is compared directly.
    ExpectNear(aboveCopy->posStart, above->posStart, "from above copy start");

    const auto wave = Wave();
    const auto waveCopy = wave->GetCopy();
    ASSERT_NE(dynamic_cast<ProjectilePathLinearWave*>(waveCopy.get()), nullptr);
    ExpectNear(waveCopy->GetPos(0.5f), wave->GetPos(0.5f), "wave copy");

    ASSERT_NE(dynamic_cast<ProjectilePathLinear*>(Linear()->GetCopy().get()), nullptr);
}

} // namespace

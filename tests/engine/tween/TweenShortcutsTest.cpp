/*
 * Runs the ready-made tweens for moving, scaling, rotating, fading, colouring and following a
 * path, and compares the target partway and at the end. A fresh object is made for each test, and
 * its transform is what most of the tweens write to. Linear easing is used wherever a halfway
 * value is checked, so the expected numbers follow from plain proportion. Wrong calls, such as a
 * null target or an empty path, are checked through the captured log.
 */
#include "TweenFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Ease;
using engine::RotateMode;
using engine::TweenHandle;
using engine::Vector2;
using engine::Vector3;
using tween_test::AlphaDouble;
using tween_test::ColorDouble;
using tween_test::TweenFixture;

namespace
{

class TweenShortcutsTest : public TweenFixture
{
protected:
    void SetUp() override
    {
        // The manager and clock are reset before the object is made, so each test begins with no
        // tweens.
        TweenFixture::SetUp();
        object = engine::GameObject::Create("Target");
        transform = object->GetTransform();
    }
    void TearDown() override
    {
        // As the tweens hold the transform, they are dropped before the runtime is reset.
        TweenFixture::TearDown();
        engine::Runtime::Reset();
    }

    static void ExpectVector(Vector3 actual, Vector3 expected, const char* what)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
    }

    // cos of the local z angle: tells turns apart without caring how the angle reads back.
    float CosZ() const { return std::cos(transform->LocalEulerAngles().z * engine::MathF::Deg2Rad); }

    engine::GameObject* object = nullptr;
    engine::Transform* transform = nullptr;
};

} // namespace

TEST_F(TweenShortcutsTest, MovesInWorldAndLocalSpace)
{
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->GetTransform()->SetLocalPosition({100.0f, 0.0f, 0.0f});
    // With false the local position stays at zero, so the object jumps to world x 100 and the move
    // starts there: halfway to 110 is 105, or 5 seen from the parent.
    object->SetParent(parent, false);

    engine::DoMove(transform, {110.0f, 4.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Step(5);
    ExpectVector(transform->Position(), {105.0f, 2.0f, 0.0f}, "world move");
    ExpectVector(transform->LocalPosition(), {5.0f, 2.0f, 0.0f}, "seen locally");
    // Finishes the world move first, so that the local one below starts from where it ended and
    // the two never write the same position.
    Step(5);
    engine::DoLocalMove(transform, {0.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Step(10);
    ExpectVector(transform->Position(), {100.0f, 0.0f, 0.0f}, "local move home");
}

TEST_F(TweenShortcutsTest, AxisMovesLeaveTheOtherAxesFree)
{
    transform->SetLocalPosition({1.0f, 2.0f, 3.0f});
    engine::DoLocalMoveY(transform, 12.0f, 1.0f).SetEase(Ease::Linear);
    // Both tweens run on one transform in the same frames. Each must write only its own axis, or
    // the later one would undo the earlier: y goes 2 to 12 and x goes 1 to 11, giving 7 and 6
    // halfway.
    engine::DoLocalMoveX(transform, 11.0f, 1.0f).SetEase(Ease::Linear);
    Step(5);
    ExpectVector(transform->LocalPosition(), {6.0f, 7.0f, 3.0f}, "two axes at once");
    // Half a second is left on the other two, so the three end on the same step. There is no
    // parent, so world and local positions agree.
    engine::DoMoveZ(transform, 13.0f, 0.5f).SetEase(Ease::Linear);
    Step(5);
    ExpectVector(transform->Position(), {11.0f, 12.0f, 13.0f}, "all three done");
}

TEST_F(TweenShortcutsTest, AnchoredMoves)
{
    engine::GameObject* ui = engine::GameObject::CreateUI("Panel");
    engine::RectTransform* rect = ui->GetRectTransform();
    ASSERT_NE(rect, nullptr);
    engine::DoAnchorPos(rect, Vector2(100.0f, -50.0f), 1.0f).SetEase(Ease::Linear);
    Step(5);
    EXPECT_NEAR(rect->AnchoredPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, -25.0f, 1e-3f);
    Step(5);
    // x must keep the 100 the finished tween left, while y goes from -50 halfway to 0, which is
    // -25.
    engine::DoAnchorPosY(rect, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(5);
    EXPECT_NEAR(rect->AnchoredPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, -25.0f, 1e-3f);
}

TEST_F(TweenShortcutsTest, ScaleAndAFromPunch)
{
    // The single number is applied to each of the three axes.
    engine::DoScale(transform, 2.0f, 1.0f).SetEase(Ease::Linear);
    Step(5);
    ExpectVector(transform->LocalScale(), {1.5f, 1.5f, 1.5f}, "uniform scale");
    Step(5);

    // The button pop: from 1.1 back to the scale it has now.
    transform->SetLocalScale(Vector3::One());
    // The given scale becomes the start, and the scale held at the time of the call becomes the
    // end. Easing is left at its default, as only the two ends are checked.
    engine::DoScale(transform, Vector3(1.1f, 1.1f, 1.0f), 0.2f).From();
    ExpectVector(transform->LocalScale(), {1.1f, 1.1f, 1.0f}, "a from tween jumps at once");
    Step(2);
    ExpectVector(transform->LocalScale(), Vector3::One(), "and ends where it was");
}

TEST_F(TweenShortcutsTest, RotationTakesTheShortWayOrTurnsBeyond360)
{
    // Beyond360 takes the angle as given: a quarter of 720 is 180, whose cosine is -1.
    engine::DoLocalRotate(transform, {0.0f, 0.0f, 720.0f}, 1.0f, RotateMode::Beyond360).SetEase(Ease::Linear);
    Step(1, 0.25f);
    EXPECT_NEAR(CosZ(), -1.0f, 1e-4f) << "a quarter of two turns is half a turn";
    Step(1, 0.75f);
    EXPECT_NEAR(CosZ(), 1.0f, 1e-4f);

    engine::TweenManager::Reset();
    engine::DoLocalRotate(transform, {0.0f, 0.0f, 720.0f}, 1.0f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    EXPECT_NEAR(CosZ(), 1.0f, 1e-4f) << "720 is where it stands: the short way does not turn";

    // The tween before this is only a quarter through. It has to go, or it would keep writing the
    // rotation that is now set by hand.
    engine::TweenManager::Reset();
    transform->SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
    // The short way from 350 to 10 is 20 degrees forward, so halfway is 360, with cosine 1.
    engine::DoLocalRotate(transform, {0.0f, 0.0f, 10.0f}, 1.0f).SetEase(Ease::Linear);
    Step(1, 0.5f);
    EXPECT_NEAR(CosZ(), 1.0f, 1e-4f) << "350 to 10 passes 0, not 180";

    engine::TweenManager::Reset();
    transform->SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
    // The same angles taken as given mean turning back by 340, so halfway is 350 - 170 = 180, with
    // cosine -1.
    engine::DoLocalRotate(transform, {0.0f, 0.0f, 10.0f}, 1.0f, RotateMode::Beyond360).SetEase(Ease::Linear);
    Step(1, 0.5f);
    EXPECT_NEAR(CosZ(), -1.0f, 1e-4f) << "as given: back through 180";
}

TEST_F(TweenShortcutsTest, WorldRotationFromAnAngle)
{
    engine::DoRotate(transform, {80.0f, 0.0f, 0.0f}, 0.3f).From().SetEase(Ease::InOutBack);
    EXPECT_NEAR(transform->EulerAngles().x, 80.0f, 1e-3f);
    Step(3);
    // Compares the direction of the up vector rather than the angles, since one rotation can read
    // back as different angles, such as 0 and 360.
    ExpectVector(transform->LocalRotation() * Vector3::Up(), Vector3::Up(), "upright again");
}

TEST_F(TweenShortcutsTest, FadeThroughAlphaOrThroughTheColour)
{
    AlphaDouble group;
    ColorDouble image;
    engine::DoFade(&group, 0.0f, 1.0f).SetEase(Ease::Linear);
    // The same call works on a target that has no alpha of its own: the alpha inside its colour is
    // changed and the other channels are kept.
    engine::DoFade(&image, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(5);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(image.color.g, 0.5f) << "only the alpha changes";
    EXPECT_FLOAT_EQ(image.color.b, 0.25f);
}

TEST_F(TweenShortcutsTest, ColourTween)
{
    ColorDouble image;
    engine::DoColor(&image, engine::Color(0.0f, 0.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::InExpo);
    Step(10);
    EXPECT_EQ(image.color, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // Ten steps make ten writes: the final step writes the end value once, with no extra write for
    // completing.
    EXPECT_EQ(image.writes, 10);
}

TEST_F(TweenShortcutsTest, PathMovesAtAnEvenSpeedThroughThePoints)
{
    transform->SetPosition({0.0f, 0.0f, 0.0f});
    // The path begins at the current position and is 3 + 4 = 7 units long, so 0.7 s gives one unit
    // per step. Equal time for each leg would make the second one faster.
    TweenHandle path =
        engine::DoPath(transform, {{3.0f, 0.0f, 0.0f}, {3.0f, 4.0f, 0.0f}}, 0.7f).SetEase(Ease::Linear);
    const Vector3 expected[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {3, 2, 0}, {3, 3, 0}, {3, 4, 0}};
    for (const Vector3& point : expected)
    {
        Step();
        ExpectVector(transform->Position(), point, "along the path");
    }
    EXPECT_FALSE(path.IsActive());
}

TEST_F(TweenShortcutsTest, EmptyPathIsLoggedAndStillCompletes)
{
    testing_support::LogCapture log;
    transform->SetPosition({5.0f, 5.0f, 0.0f});
    // The error is logged when the path is made, yet a tween still runs for its 0.2 s, so code
    // waiting on the completion is not left hanging.
    engine::DoPath(transform, {}, 0.2f).OnComplete(Record("done"));
    EXPECT_TRUE(log.HasError("DoPath: the path has no points"));
    Step(2);
    ExpectVector(transform->Position(), {5.0f, 5.0f, 0.0f}, "stays");
    EXPECT_EQ(events.Count("done"), 1u);
}

TEST_F(TweenShortcutsTest, KillingByTargetFindsTheTransformsTweens)
{
    engine::DoLocalMoveX(transform, 5.0f, 1.0f);
    engine::DoScale(transform, 3.0f, 1.0f);
    // Both tweens are found through the transform pointer they were given, so the call on the
    // owning object below finds none.
    EXPECT_EQ(engine::KillTweensOf(transform), 2);
    EXPECT_EQ(engine::KillTweensOf(object), 0) << "the target is the transform, not its object";
}

TEST_F(TweenShortcutsTest, MissingTargetsAreLogged)
{
    testing_support::LogCapture log;
    // A missing target is logged under the name of the shortcut and gives back an inactive handle;
    // no tween is added to the manager.
    EXPECT_FALSE(engine::DoMove(nullptr, {}, 1.0f).IsActive());
    EXPECT_FALSE(engine::DoAnchorPos(nullptr, {}, 1.0f).IsActive());
    // The cast gives the null pointer a target type, which a bare nullptr does not have.
    EXPECT_FALSE(engine::DoFade(static_cast<AlphaDouble*>(nullptr), 0.0f, 1.0f).IsActive());
    EXPECT_TRUE(log.HasError("DoMove: no target"));
    EXPECT_TRUE(log.HasError("DoAnchorPos: no target"));
    EXPECT_TRUE(log.HasError("DoFade: no target"));
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0u);
}

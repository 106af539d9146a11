/*
 * Tests helpers that move, turn and place views. A motion helper returns at once and leaves
 * handlers on the view's events, which do the work while the headless app runs frames; the motion
 * ends on arrival or when the view is disposed. The tests therefore check where the view ends up,
 * how often the finish handler ran and, for some helpers, that no handler stays behind. The
 * placement queries answer directly and need no frames.
 */
#include "battle/scene/RigidbodyView.h"
#include "battle/scene/ViewHelp.h"
#include "battle/views/TriggerView.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/SignalTestPeer.h"
#include "support/HeadlessApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

using engine::GameObject;
using engine::Vector3;

class ViewHelpTest : public ::testing::Test
{
protected:
    void SetUp() override { m_App = std::make_unique<testing_support::HeadlessApp>(); }
    void TearDown() override { m_App.reset(); }

    // Makes a view that is ready to be moved: placed first, then initialised. Speed stays 0 unless
    // given, which suits targets and views whose helper takes its own duration or angle.
    TriggerView* View(const char* name, Vector3 at = {}, float speed = 0.0f)
    {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(at);
        auto* view = object->AddComponent<TriggerView>();
        view->Init();
        view->Speed = speed;
        return view;
    }

    std::unique_ptr<testing_support::HeadlessApp> m_App;
};

// The start velocity follows from the duration: 4 units in 2 seconds gives x = 2, and coming back
// to the same height under a gravity of 10 gives y = 10 * 2 / 2 = 10.
TEST_F(ViewHelpTest, AParabolaStartsUpwardAndPassesItsEndAfterItsDuration)
{
    TriggerView* ball = View("Ball");
    ViewHelp::Parabola(ball, {0, 0, 0}, {4, 0, 0}, 2.0f);
    int steps = 0;
    // Counts fixed steps, because the path advances by steps of 0.02 seconds and frames do not
    // line up with them.
    auto counter = ball->OnFixedUpdateEvent.Connect([&steps] { ++steps; });
    m_App->RunUntil([&steps] { return steps == 1; }, 10);
    // Up and to the right at (2, 10), less one step of gravity.
    EXPECT_NEAR(ball->Position().x, 0.04f, 1e-4f);
    EXPECT_NEAR(ball->Position().y, (10.0f - 10.0f * 0.02f) * 0.02f, 1e-4f);
    m_App->RunUntil([&steps] { return steps == 100; }, 200);
    EXPECT_NEAR(ball->Position().x, 4.0f, 1e-3f);
    // Gravity is taken off before each move, so 100 steps end slightly low: 0.02 * (100 * 10 - 0.2
    // * 5050) = -0.2, inside the tolerance of 0.25.
    EXPECT_NEAR(ball->Position().y, 0.0f, 0.25f);
    // It does not stop by itself; disposal ends it.
    ball->Dispose();
    const Vector3 at = ball->Position();
    m_App->RunFrames(10);
    EXPECT_EQ(ball->Position().x, at.x);
    // The test's own counter goes first, so a count of 0 shows that the helper's handler is gone
    // too.
    counter.Disconnect();
    EXPECT_EQ(ball->OnFixedUpdateEvent.Count(), 0u);
}

TEST_F(ViewHelpTest, MoveToTargetFinishesOnceNearTheTargetEvenWhenItMoves)
{
    TriggerView* runner = View("Runner", {0, 0, 0}, 4.0f);
    TriggerView* goal = View("Goal", {2, 0, 0});
    int finished = 0;
    ViewHelp::MoveToTarget(runner, goal, [&finished] { ++finished; });
    m_App->RunFrames(10);
    // Moved behind the runner, which has gone well under one unit. It must turn round, which is
    // why it ends up mirrored.
    goal->SetPosition({-1, 1, 0});
    m_App->RunFrames(120);
    EXPECT_EQ(finished, 1);
    EXPECT_LT(std::hypot(runner->Position().x + 1.0f, runner->Position().y - 1.0f), 0.1f);
    EXPECT_TRUE(runner->MirrorX());
    // Arrival has to release all the handlers, those for disposal and trigger contact included;
    // one left behind could finish the same move again.
    EXPECT_EQ(runner->OnUpdateEvent.Count(), 0u);
    EXPECT_EQ(runner->OnDisposeEvent.Count(), 0u);
    EXPECT_EQ(runner->OnTriggerEnterEvent.Count(), 0u);

    // A trigger meeting with the target finishes it too, once.
    ViewHelp::MoveToTarget(runner, View("Far", {50, 0, 0}), [&finished] { ++finished; });
    engine::SignalTestPeer::Raise(runner->OnTriggerEnterEvent, runner, goal); // another view: nothing
    EXPECT_EQ(finished, 1);
    m_App->RunFrames(2);
    // Disposal drops the move without calling the finish handler. The target is 50 units off, over
    // 12 seconds at speed 4, so the two frames before cannot have arrived.
    runner->Dispose();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(runner->OnFixedUpdateEvent.Count() + runner->OnUpdateEvent.Count(), 0u);
}

TEST_F(ViewHelpTest, MoveAndMoveDistanceGoAlongTheirOwnUpAxisTowardThePoint)
{
    TriggerView* arrow = View("Arrow", {0, 0, 0}, 6.0f);
    int arrived = 0;
    ViewHelp::Move(
        arrow, {3, 0, 0}, true, [&arrived] { ++arrived; }, 0.2f);
    // 3 units at speed 6 take 30 frames; the other 10 would show a second arrival.
    m_App->RunFrames(40);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(arrow->Position().x, 3.0f, 0.2f);
    EXPECT_NEAR(arrow->Position().y, 0.0f, 1e-3f);

    TriggerView* dart = View("Dart", {0, 0, 0}, 6.0f);
    int gone = 0;
    // The point only gives the direction: the dart stops after 2 units, not at -10. One frame
    // covers 6 / 60 = 0.1 units, so the tolerance of 0.11 allows for one frame too many.
    ViewHelp::MoveDistance(dart, {0, -10, 0}, 2.0f, true, [&gone] { ++gone; });
    m_App->RunFrames(60);
    EXPECT_EQ(gone, 1);
    EXPECT_NEAR(dart->Position().y, -2.0f, 0.11f);
}

TEST_F(ViewHelpTest, PlacementQueries)
{
    TriggerView* self = View("Self");
    GameObject* centre = GameObject::Create("Centre");
    // Four points from (0, r) turned by -90, 0, 90 and 180 degrees.
    const auto points = ViewHelp::AverageCircle(self, centre->GetTransform(), 2.0f, 4);
    ASSERT_EQ(points.size(), 4u);
    const Vector3 expected[4] = {{2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(points[static_cast<std::size_t>(i)].x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(points[static_cast<std::size_t>(i)].y, expected[i].y, 1e-4f) << i;
    }
    // A view that moved straight up.
    self->SetPosition({0, 1, 0});
    // The result is an angle from straight up. A side wall leaves an upward path as it is, 0
    // degrees, while the upper edge turns it back, 180.
    EXPECT_NEAR(ViewHelp::GetReflectionDir(self, {0, 0, 0}, GameEnum::SkillTriggerDir::Right), 0.0f, 1e-3f);
    EXPECT_NEAR(ViewHelp::GetReflectionDir(self, {0, 0, 0}, GameEnum::SkillTriggerDir::Left), 0.0f, 1e-3f);
    EXPECT_NEAR(ViewHelp::GetReflectionDir(self, {0, 0, 0}, GameEnum::SkillTriggerDir::Up), 180.0f, 1e-3f);

    EXPECT_TRUE(ViewHelp::NeedMarrior(self, Vector3{-1, 0, 0}));
    EXPECT_FALSE(ViewHelp::NeedMarrior(self, Vector3{1, 0, 0}));
    TriggerView* player = View("Player", {0, 0, 0});
    EXPECT_TRUE(ViewHelp::InScreenRange(self, player));
    self->SetPosition({11, 0, 0});
    EXPECT_FALSE(ViewHelp::InScreenRange(self, player));
    // A null view counts as out of range instead of being an error.
    EXPECT_FALSE(ViewHelp::InScreenRange(nullptr, player));

    // A push on a physics-driven view.
    GameObject* heavy = GameObject::Create("Heavy");
    heavy->GetTransform()->SetPosition({1, 0, 0});
    auto* pushed = heavy->AddComponent<RigidbodyView>();
    pushed->Init();
    // Back to the left of the pushed view, since the push points away from self; from x = 11 it
    // would go left and the velocity would be negative.
    self->SetPosition({0, 0, 0});
    ViewHelp::AttackBack(self, pushed, 0.5f);
    m_App->RunFrames(2);
    EXPECT_GT(pushed->Rb()->Velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(pushed->Rb()->Velocity().y, 0.0f);
}

TEST_F(ViewHelpTest, RotationsRunUntilTheViewIsDisposed)
{
    TriggerView* spinner = View("Spinner");
    ViewHelp::Rotate(spinner, {0, 0, 1}, 3.0f);
    TriggerView* moon = View("Moon", {1, 0, 0});
    TriggerView* planet = View("Planet");
    ViewHelp::RotateAroundTarget(moon, planet, 90.0f, 2.0f);
    // One frame turns the spinner by 3 degrees and the moon by 90. The moon also moves out to the
    // given radius of 2, although it started 1 unit away.
    m_App->RunFrames(1);
    EXPECT_NEAR(spinner->GetTransform()->EulerAngles().z, 3.0f, 1e-3f);
    EXPECT_NEAR(moon->Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(moon->Position().y, 2.0f, 1e-4f);
    spinner->Dispose();
    moon->Dispose();
    // Three frames and not four: with 90 degrees a frame, four would bring a moon that still turns
    // back to (0, 2) and hide it.
    m_App->RunFrames(3);
    EXPECT_NEAR(spinner->GetTransform()->EulerAngles().z, 3.0f, 1e-3f);
    EXPECT_NEAR(moon->Position().y, 2.0f, 1e-4f);
}

} // namespace

/*
 * Tests the hand-out of birth positions and the scene components that move things: flying items,
 * physics-driven entities, the player and the camera. Apart from the position test, which needs
 * only a plain object, each test builds its components in a fresh headless app, gives an order and
 * then runs a fixed number of frames before it looks at positions, velocities and callback counts.
 * Nothing moves between those runs, so the frame counts carry the timing: 60 frames make one
 * second.
 */
#include "battle/scene/CameraFollow.h"
#include "battle/scene/MoveData.h"
#include "battle/scene/MoveItem.h"
#include "battle/scene/Player.h"
#include "battle/scene/RigidbodyEntity.h"
#include "battle/scene/RigidbodyView.h"
#include "battle/views/GameBornCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/HeadlessApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace
{

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Born = GameBornCtrl;

class SceneComponentsTest : public ::testing::Test
{
protected:
    void SetUp() override { m_App = std::make_unique<testing_support::HeadlessApp>(); }
    void TearDown() override { m_App.reset(); }

    // The position is set before the component is added, so the component never sees its object at
    // the origin first.
    template <class T> T* Made(const char* name, Vector3 at = {})
    {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(at);
        return object->AddComponent<T>();
    }

    std::unique_ptr<testing_support::HeadlessApp> m_App;
};

// Near and far positions share one limit of five per side. At the end four near and one far are
// taken, so further requests fail although two of the seven positions are still free.
TEST(GameBornCtrlTest, HandsOutTheLowestFreePositionPerSideUpToFive)
{
    Born ctrl;
    std::vector<Vector2> heroes;
    // Each x equals its index in the list, so the position handed out later shows which entry it
    // came from: x = 5 for the first far one means that the near ones fill entries 0 to 4.
    for (int i = 0; i < 7; ++i)
        heroes.push_back({static_cast<float>(i), 0.0f});
    ctrl.Init(heroes, {{10.0f, 0.0f}});
    std::vector<std::optional<Born::GameBornData>> taken;
    for (int i = 0; i < 3; ++i)
        taken.push_back(ctrl.GetBornData(Born::PosType::Near, Born::RoleType::Role));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(taken[static_cast<std::size_t>(i)]->PosId, i);
    // Freeing the middle one of 0, 1, 2 shows that the lowest gap is filled before a new number,
    // 3, is used.
    ctrl.ReleaseBornData(Born::RoleType::Role, taken[1]);
    EXPECT_EQ(ctrl.GetBornData(Born::PosType::Near, Born::RoleType::Role)->PosId, 1);
    // Far positions are numbered from 0 again; the fifth hero fills the side.
    const auto far = ctrl.GetBornData(Born::PosType::Far, Born::RoleType::Role);
    ASSERT_TRUE(far.has_value());
    EXPECT_EQ(far->PosId, 0);
    EXPECT_FLOAT_EQ(far->Pos.x, 5.0f);
    EXPECT_TRUE(ctrl.GetBornData(Born::PosType::Near, Born::RoleType::Role).has_value());
    EXPECT_EQ(ctrl.CurRoleCount(), 5);
    EXPECT_FALSE(ctrl.CanBorn(Born::RoleType::Role));
    EXPECT_FALSE(ctrl.GetBornData(Born::PosType::Near, Born::RoleType::Role).has_value());
    EXPECT_FALSE(ctrl.GetBornData(Born::PosType::Far, Born::RoleType::Role).has_value());
    // The enemies' side is its own: one near position, no far one.
    EXPECT_TRUE(ctrl.GetBornData(Born::PosType::Near, Born::RoleType::Monster).has_value());
    EXPECT_FALSE(ctrl.GetBornData(Born::PosType::Near, Born::RoleType::Monster).has_value());
    EXPECT_FALSE(ctrl.GetBornData(Born::PosType::Far, Born::RoleType::Monster).has_value());
    // An empty optional is what a refused request returns, so giving it back must be accepted.
    ctrl.ReleaseBornData(Born::RoleType::Monster, std::nullopt);
    EXPECT_TRUE(ctrl.CanBorn(Born::RoleType::Monster));
}

TEST_F(SceneComponentsTest, AMoveItemFliesItsArcOnceAndKeepsItsFirstFlight)
{
    auto* item = Made<MoveItem>("Item");
    item->Init();
    item->heightAddMax = 2.0f;
    int landed = 0;
    item->StartMove(
        {0, 0, 0}, {4, 0, 0}, 1.0f, [&landed] { ++landed; }, false);
    // A start during a flight is ignored, handler included. If it were taken, the item would leave
    // its path and landed would grow by 100.
    item->StartMove(
        {9, 9, 0}, {9, 9, 0}, 5.0f, [&landed] { landed += 100; }, false);
    // Half of the one-second flight: x is midway between 0 and 4, and the arc is at its top,
    // heightAddMax above the line.
    m_App->RunFrames(30);
    EXPECT_NEAR(item->Position().x, 2.0f, 0.1f);
    EXPECT_NEAR(item->Position().y, 2.0f, 0.05f);
    m_App->RunFrames(40);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(item->Moving());
    EXPECT_FLOAT_EQ(item->Position().x, 4.0f);
    // The finish handler may send the item off again.
    item->StartMove(
        {4, 0, 0}, {0, 0, 0}, 0.5f,
        [item, &landed]
        {
            ++landed;
            item->StartMove(
                {0, 0, 0}, {-4, 0, 0}, 0.5f, [&landed] { ++landed; }, false);
        },
        false);
    // Two flights of 30 frames each fit into 70. The second is accepted only if the item no longer
    // counts as moving when its finish handler runs, since a start in flight is dropped.
    m_App->RunFrames(70);
    EXPECT_EQ(landed, 3);
    EXPECT_FLOAT_EQ(item->Position().x, -4.0f);
}

TEST_F(SceneComponentsTest, ARigidbodyEntityArrivesOnceAndStopsWhilePaused)
{
    auto* view = Made<RigidbodyView>("Mover");
    // The collider is added before Mediate so that the view can find it; the test adds no body
    // itself, yet Rb() must exist afterwards.
    view->GetGameObject()->AddComponent<engine::CircleCollider2D>();
    RigidbodyEntity entity(7);
    entity.Mediate(view);
    ASSERT_NE(view->Rb(), nullptr);
    EXPECT_FLOAT_EQ(view->Rb()->GravityScale(), 0.0f);
    EXPECT_NE(view->Collider2d(), nullptr);

    std::vector<Vector3> arrivals;
    entity.MoveToTarget(MoveData({3, 4, 0}, 5.0f, 0.2f),
                        [&arrivals](const MoveData& data) { arrivals.push_back(data.TargetV3); });
    m_App->RunFrames(6); // 5 fixed steps: 0.5 units of 5
    // The target is 5 units away at (3, 4), so the unit direction (0.6, 0.8) times speed 5 gives
    // (3, 4).
    EXPECT_NEAR(view->Rb()->Velocity().x, 3.0f, 1e-3f);
    EXPECT_NEAR(view->Rb()->Velocity().y, 4.0f, 1e-3f);

    // Paused, the body stands; resumed, it goes on at its speed.
    const Vector3 before = view->Position();
    view->Pause(true);
    m_App->RunFrames(30);
    EXPECT_EQ(view->Position().x, before.x);
    EXPECT_EQ(view->Rb()->Velocity().x, 0.0f);
    view->Pause(false);
    // Checked before another frame runs: resuming itself must bring the velocity back.
    EXPECT_NEAR(view->Rb()->Velocity().y, 4.0f, 1e-3f);

    // About 4.5 units are left, 0.9 seconds at speed 5, so 90 frames also leave time in which a
    // second arrival would show.
    m_App->RunFrames(90);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_FALSE(entity.CurrentMove().has_value());
    EXPECT_EQ(view->Rb()->Velocity().x, 0.0f);
    EXPECT_LT(Vector3::Distance(view->Position(), {3, 4, 0}), 0.3f);

    // After a view, the target's position at each step counts.
    auto* goal = Made<RigidbodyView>("Goal", {-2, 4, 0});
    goal->Init();
    entity.MoveToTarget(MoveData(goal, 10.0f),
                        [&arrivals](const MoveData& data) { arrivals.push_back(data.TargetV3); });
    // Moved after the order was given: ending near -4 and not -2 proves that the target is read
    // again during the move.
    goal->SetPosition({-4, 4, 0});
    m_App->RunFrames(10);
    EXPECT_TRUE(view->MirrorX()); // right of the target it faces left
    m_App->RunFrames(110);
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_LT(Vector3::Distance(view->Position(), {-4, 4, 0}), 0.25f);
    entity.Dispose();
}

TEST_F(SceneComponentsTest, ThePlayerStepsOnTheKeysAndTheCameraFollowsItsTarget)
{
    auto* player = Made<Player>("Player", {1, 0, 0});
    auto* camera = Made<CameraFollow>("Camera", {0, 0, -10});
    camera->TargetTransform = engine::Handle<engine::Transform>(player->GetTransform());
    camera->OffSetZone = {0, 2, 0};
    m_App->RunFrames(1);
    // The offset is added to the target's y, 0 + 2, while the camera keeps its own depth of -10
    // although the offset's z is 0.
    EXPECT_EQ(camera->GetTransform()->Position().y, 2.0f);
    EXPECT_EQ(camera->GetTransform()->Position().z, -10.0f);

    m_App->Backend().PressKey(engine::KeyCode::A);
    m_App->RunFrames(65);
    // One press of A carries the player 2.5 units, from 1 to 3.5, and B takes it the same way
    // back. The camera gets a wider tolerance because it may trail.
    EXPECT_NEAR(player->GetTransform()->Position().x, 3.5f, 1e-3f);
    EXPECT_NEAR(camera->GetTransform()->Position().x, 3.5f, 0.2f);
    m_App->Backend().PressKey(engine::KeyCode::B);
    m_App->RunFrames(65);
    EXPECT_NEAR(player->GetTransform()->Position().x, 1.0f, 1e-3f);
}

} // namespace

/*
 * These tests check scrolling background strips and the map that drives them. A strip eases its
 * current speed towards a target set by StartMove or StopMove, moves along its direction on each
 * frame and wraps when it passes a limit. The map gathers the strips below it and passes movement
 * and pauses on to them. Start positions and run times are chosen so that strips wrap only in the
 * test about wrapping.
 */
#include "ViewTestSupport.h"

#include "battle/views/CircleBg.h"
#include "battle/views/SceneMapItem.h"
#include "engine/core/Transform.h"

using namespace view_test;
using engine::GameObject;

namespace
{

// Builds a strip at height 2 under the given parent, or at the top level when the parent is null.
// Dir and Speed are set before any frame runs, so the strip's first update already sees them.
CircleBg* MakeStrip(const char* name, GameObject* parent, CircleBg::MoveDir dir, float speed, float x = 0.0f)
{
    GameObject* object = GameObject::Create(name, parent);
    object->GetTransform()->SetPosition(engine::Vector3{x, 2.0f, 0.0f});
    auto* strip = object->AddComponent<CircleBg>();
    strip->Dir = dir;
    strip->Speed = speed;
    return strip;
}

} // namespace

TEST_F(BattleViewTest, AStripAcceleratesFromRestTowardsItsTarget)
{
    // A request of 0 means the strip's own Speed, here 6, while any other number replaces it, as 3
    // does. Each pass uses a new strip, so both start from rest.
    for (const auto& [asked, expected] : {std::pair{0.0f, 6.0f}, std::pair{3.0f, 3.0f}})
    {
        CircleBg* strip = MakeStrip("Strip", nullptr, CircleBg::MoveDir::Left, 6.0f);
        strip->LerpSpeed = 2.0f;
        strip->StartMove(asked);
        EXPECT_FLOAT_EQ(strip->TargetSpeed(), expected);
        EXPECT_FLOAT_EQ(strip->CurSpeed(), 0.0f);
        m_App.RunFrames(2);
        const float early = strip->CurSpeed();
        EXPECT_GT(early, 0.0f);
        EXPECT_LT(early, expected);
        m_App.RunSeconds(5.0);
        EXPECT_NEAR(strip->CurSpeed(), expected, 1e-3f);
    }
}

TEST_F(BattleViewTest, ASmoothStopEasesDownAndAHardStopHaltsAtOnce)
{
    // Starting at -5 and moving right at no more than 4 units per second, the strip covers at most
    // 12 units in 3 s. It stays below x = 7, well short of the wrap limit.
    CircleBg* strip = MakeStrip("Strip", nullptr, CircleBg::MoveDir::Right, 4.0f, -5.0f);
    strip->LerpSpeed = 3.0f;
    strip->StartMove(0.0f);
    m_App.RunSeconds(3.0);
    strip->StopMove(true);
    m_App.RunFrames(2);
    EXPECT_GT(strip->CurSpeed(), 0.0f);
    EXPECT_LT(strip->CurSpeed(), 4.0f);
    strip->StopMove(false);
    // No frame runs between the hard stop and this check, so the call itself must set the speed to
    // 0.
    EXPECT_FLOAT_EQ(strip->CurSpeed(), 0.0f);
    const float x = strip->GetTransform()->Position().x;
    m_App.RunFrames(5);
    EXPECT_FLOAT_EQ(strip->GetTransform()->Position().x, x);
}

TEST_F(BattleViewTest, AnAlwaysMovingStripIgnoresStops)
{
    CircleBg* strip = MakeStrip("Strip", nullptr, CircleBg::MoveDir::Left, 2.0f);
    // StartMove is not called here: the flag alone brings the strip up to its own speed, even
    // though a hard stop follows.
    strip->AlwaysMove = true;
    strip->StopMove(false);
    m_App.RunSeconds(2.0);
    EXPECT_NEAR(strip->CurSpeed(), 2.0f, 1e-3f);
}

TEST_F(BattleViewTest, WithALargeLerpTheTargetIsReachedInOneFrame)
{
    CircleBg* strip = MakeStrip("Strip", nullptr, CircleBg::MoveDir::Left, 5.0f);
    // Over a frame of 1/60 s, a rate of 100 gives a factor above 1. The speed must land exactly on
    // 5 and not shoot past it.
    strip->LerpSpeed = 100.0f;
    m_App.RunFrames(1);
    strip->StartMove(0.0f);
    m_App.RunFrames(1);
    EXPECT_FLOAT_EQ(strip->CurSpeed(), 5.0f);
}

TEST_F(BattleViewTest, StripsWrapByOneArtWidthAtTheirLimit)
{
    CircleBg* left = MakeStrip("Left", nullptr, CircleBg::MoveDir::Left, 10.0f, -15.0f);
    CircleBg* right = MakeStrip("Right", nullptr, CircleBg::MoveDir::Right, 10.0f, 15.0f);
    left->LerpSpeed = 1000.0f;
    right->LerpSpeed = 1000.0f;
    // The depth of 0.5 is set so that the check on z below can show that wrapping resets it to 0,
    // while the height of 2 is kept.
    left->GetTransform()->SetPosition(engine::Vector3{-15.0f, 2.0f, 0.5f});
    m_App.RunFrames(1);
    EXPECT_FLOAT_EQ(left->LimitX(), -15.08f);
    EXPECT_FLOAT_EQ(right->LimitX(), 15.08f);
    left->StartMove(0.0f);
    right->StartMove(0.0f);
    // One frame at 10 units per second passes the limit.
    m_App.RunFrames(1);
    // One frame moves the strip by 10/60, from -15 to about -15.167, which is past the limit of
    // -15.08. It lands at 5.4, which is 20.48 to the right of the limit; the right-hand strip
    // mirrors this.
    EXPECT_FLOAT_EQ(left->GetTransform()->Position().x, 5.4f);
    EXPECT_FLOAT_EQ(left->GetTransform()->Position().y, 2.0f);
    EXPECT_FLOAT_EQ(left->GetTransform()->Position().z, 0.0f);
    EXPECT_FLOAT_EQ(right->GetTransform()->Position().x, -5.4f);
}

TEST_F(BattleViewTest, APausedStripHoldsAndResumesWithItsSpeed)
{
    CircleBg* strip = MakeStrip("Strip", nullptr, CircleBg::MoveDir::Left, 3.0f);
    strip->StartMove(0.0f);
    m_App.RunSeconds(2.0);
    strip->Pause(true);
    const float x = strip->GetTransform()->Position().x;
    m_App.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(strip->GetTransform()->Position().x, x);
    strip->Pause(false);
    m_App.RunFrames(1);
    // One frame at speed 3 covers 0.05 units. A strip that had to speed up from rest again would
    // cover far less, so this shows that the pause kept the speed.
    EXPECT_NEAR(x - strip->GetTransform()->Position().x, 3.0f / 60.0f, 1e-3f);
}

TEST_F(BattleViewTest, TheMapCollectsItsStripsAndItsRoadAndDrivesThemAll)
{
    GameObject* map = GameObject::Create("Map");
    GameObject* ground = GameObject::Create("Ground", map);
    CircleBg* road = MakeStrip("Road", ground, CircleBg::MoveDir::Left, 4.0f);
    GameObject* far = GameObject::Create("Far", map);
    CircleBg* hills = MakeStrip("Hills", far, CircleBg::MoveDir::Left, 1.0f);
    // The strips exist before the map component is added, so they are there to be collected. The
    // list follows the hierarchy order, road first.
    auto* item = map->AddComponent<SceneMapItem>();
    item->Init("Map/94001");
    EXPECT_EQ(item->MapKey, "Map/94001");
    EXPECT_EQ(item->RoadTrans(), road->GetTransform());
    ASSERT_EQ(item->mapBgCtrls(), (std::vector<CircleBg*>{road, hills}));

    // A speed of 0 lets each strip keep its own, 4 and 1, while the 2 passed next applies to both.
    item->MoveMap(true, 0.0f, true);
    EXPECT_FLOAT_EQ(road->TargetSpeed(), 4.0f);
    EXPECT_FLOAT_EQ(hills->TargetSpeed(), 1.0f);
    item->MoveMap(true, 2.0f, true);
    EXPECT_FLOAT_EQ(hills->TargetSpeed(), 2.0f);
    m_App.RunSeconds(1.0);
    item->MoveMap(false, 0.0f, false);
    // With the last argument false the stop is immediate: the road is at 0 before another frame
    // runs.
    EXPECT_FLOAT_EQ(road->CurSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(hills->TargetSpeed(), 0.0f);

    item->Pause(true);
    EXPECT_TRUE(road->Paused());
    EXPECT_TRUE(hills->Paused());
    item->Active(false);
    EXPECT_FALSE(map->ActiveSelf());
}

TEST_F(BattleViewTest, AMapWithoutChildrenHasNoRoad)
{
    auto* item = GameObject::Create("Empty")->AddComponent<SceneMapItem>();
    EXPECT_EQ(item->RoadTrans(), nullptr);
    EXPECT_TRUE(item->mapBgCtrls().empty());
    // With no strips collected, the call has nothing to drive and must simply return.
    item->MoveMap(true, 0.0f, true);
}

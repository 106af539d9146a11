/*
 * Checks the flight of a projectile view on the real path classes by stepping time by hand. Each
 * test builds an action around a path, starts it with InitAndExecute, then feeds Update chosen
 * time steps and compares the view's position with the fraction of the flight that has passed.
 * Arrival is seen through the callback given at the start. No test waits on real time, so the
 * steps alone decide where the shot stands.
 */
#include "battle/entities/AtkAction.h"

#include "battle/views/TriggerView.h"
#include "engine/core/GameObject.h"
#include "support/HeadlessApp.h"
#include "ui/paths/ProjectilePathBomb.h"
#include "ui/paths/ProjectilePathLinear.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace entity_test
{
namespace
{

using LumoFrameWork::ViewBase;

class AtkActionTest : public ::testing::Test
{
protected:
    TriggerView* MakeView(const char* name, engine::Vector3 at)
    {
        TriggerView* view = engine::GameObject::Create(name)->AddComponent<TriggerView>();
        view->Init();
        view->SetPosition(at);
        return view;
    }

    static std::unique_ptr<AtkAction> Linear()
    {
        return std::make_unique<AtkAction>(std::make_unique<ProjectilePathLinear>());
    }

    // Built anew with the fixture for each test, before the body runs, so MakeView has an engine
    // to create its objects in.
    testing_support::HeadlessApp m_App;
    std::vector<ViewBase*> m_Arrived;
};

TEST_F(AtkActionTest, FliesUnitTimePerUnitOfTheStartDistanceAfterItsDelayAndArrivesOnce)
{
    TriggerView* shot = MakeView("Shot", {0.0f, 0.0f, 0.0f});
    TriggerView* target = MakeView("Target", {4.0f, 0.0f, 0.0f});
    auto action = Linear();
    // The duration comes from the 4 units between the views; the 0.5 aim offset does not lengthen
    // it.
    action->InitAndExecute(shot, target,
                           engine::Action<ViewBase*>([this](ViewBase* v) { m_Arrived.push_back(v); }), 0.1f,
                           {0.0f, 0.5f, 0.0f});
    EXPECT_TRUE(action->Executing());
    EXPECT_FLOAT_EQ(action->dur, 0.4f); // 4 units × 0.1 s

    action->Update(0.05f); // still waiting
    EXPECT_FLOAT_EQ(shot->Position().x, 0.0f);
    action->Update(0.05f); // the delay ends in this step, which already counts as flight
    // 0.05 + 0.15 = 0.2 s of the 0.4 s flight, so the shot is at half of x = 4 and half of the 0.5
    // offset.
    action->Update(0.15f);
    EXPECT_NEAR(shot->Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(shot->Position().y, 0.25f, 1e-4f); // half way to the aim offset
    EXPECT_TRUE(m_Arrived.empty());

    action->Update(0.3f);
    ASSERT_EQ(m_Arrived.size(), 1u);
    EXPECT_EQ(m_Arrived[0], shot);
    EXPECT_FALSE(action->Executing());
    // An update after the arrival must not call back again.
    action->Update(0.3f);
    EXPECT_EQ(m_Arrived.size(), 1u);
}

TEST_F(AtkActionTest, FollowsAMovingTargetAndLandsWhereAGoneTargetLastWas)
{
    TriggerView* shot = MakeView("Shot", {0.0f, 0.0f, 0.0f});
    TriggerView* target = MakeView("Target", {2.0f, 0.0f, 0.0f});
    auto action = Linear();
    action->InitAndExecute(
        shot, target, engine::Action<ViewBase*>([this](ViewBase* v) { m_Arrived.push_back(v); }), 0.0f, {});
    target->SetPosition({2.0f, 1.0f, 0.0f});
    action->Update(0.1f); // half of 0.2 s toward the target's new place
    EXPECT_NEAR(shot->Position().y, 0.5f, 1e-4f);

    engine::GameObject::Destroy(target->GetGameObject());
    m_App.RunFrames(1);
    // 0.15 of 0.2 s is 0.75 of the way from the start to the last known place (2, 1), giving (1.5,
    // 0.75).
    action->Update(0.05f);
    EXPECT_NEAR(shot->Position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(shot->Position().y, 0.75f, 1e-4f);
}

TEST_F(AtkActionTest, AFlightOfNoLengthArrivesWithoutDividingByZero)
{
    TriggerView* shot = MakeView("Shot", {1.0f, 1.0f, 0.0f});
    auto action = Linear();
    action->InitAndExecute(shot, engine::Vector3{1.0f, 1.0f, 0.0f},
                           engine::Action<ViewBase*>([this](ViewBase* v) { m_Arrived.push_back(v); }), 0.0f,
                           {});
    // Both the elapsed time and the duration are 0 here, so a plain division would put NaN into
    // the position.
    action->Update(0.0f);
    EXPECT_FALSE(std::isnan(shot->Position().x));
    action->Update(0.016f);
    EXPECT_EQ(m_Arrived.size(), 1u);
}

TEST_F(AtkActionTest, AnArrivalThatStartsANewFlightKeepsItRunningAndDisposeFreesTheMotion)
{
    TriggerView* shot = MakeView("Shot", {0.0f, 0.0f, 0.0f});
    auto action = Linear();
    AtkAction* raw = action.get();
    int arrivals = 0;
    const engine::Action<ViewBase*> again(
        [raw, shot, &arrivals](ViewBase*)
        {
            // Restarts the action from inside its own Update. Any clean-up that Update does after
            // the callback must leave this second flight alone.
            if (++arrivals == 1) raw->InitAndExecute(shot, engine::Vector3{1.0f, 0.0f, 0.0f}, {}, 0.0f, {});
        });
    action->InitAndExecute(shot, engine::Vector3{0.5f, 0.0f, 0.0f}, again, 0.0f, {});
    // The first flight lasts 0.05 s, so this step ends it; the second must still be running
    // afterwards.
    action->Update(0.1f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(action->Executing());
    EXPECT_EQ(action->View(), shot);

    action->Dispose();
    EXPECT_FALSE(action->Executing());
    EXPECT_EQ(action->View(), nullptr);
    EXPECT_EQ(action->TargetView(), nullptr);
}

TEST_F(AtkActionTest, TheBombPathBendsTheFlightAndXMoveOffKeepsTheViewsX)
{
    TriggerView* shot = MakeView("Shot", {0.0f, 0.0f, 0.0f});
    auto path = std::make_unique<ProjectilePathBomb>();
    path->heightAddMax = 2.0f;
    AtkAction action(std::move(path));
    action.SetXMove(false);
    action.InitAndExecute(shot, engine::Vector3{4.0f, 0.0f, 0.0f}, {}, 0.0f, {});
    // Half way, the bomb path adds its full height of 2 to a straight line at y = 0, while x stays
    // at 0 instead of reaching 2.
    action.Update(0.2f); // t = 0.5 of 0.4 s
    EXPECT_FLOAT_EQ(shot->Position().x, 0.0f);
    EXPECT_NEAR(shot->Position().y, 2.0f, 1e-4f);
}

} // namespace
} // namespace entity_test

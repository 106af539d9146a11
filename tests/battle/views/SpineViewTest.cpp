/*
 * These tests cover the views that play skeleton animations, one for world objects and one for UI
 * objects. A view finds its skeleton in Init, PlayAnim starts an animation with optional
 * completion and event callbacks, and running frames makes those callbacks fire. The tests also
 * cover refused requests, bone positions and pausing. Expected times and positions follow from the
 * small skeleton in the support header.
 */
#include "ViewTestSupport.h"

#include "battle/views/SpineView.h"
#include "battle/views/UISpineView.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "support/LogCapture.h"

#include <vector>

using namespace view_test;
using LumoFrameWork::SpineView;
using LumoFrameWork::UISpineView;

TEST_F(BattleViewTest, AWorldSkeletonViewReportsItsEventsAndEachCompletion)
{
    auto* view = MakeSkeletonView<SpineView>("Skill", true);
    view->Init();
    ASSERT_TRUE(view->HasSpine());
    std::vector<GameEnum::SpineEvent> events;
    int completions = 0;
    EXPECT_TRUE(view->PlayAnim(
        GameEnum::SpineAnimState::Effect, true, 1.0f, [&completions] { ++completions; },
        [&events](GameEnum::SpineEvent e) { events.push_back(e); }));
    // The run ends between the second completion at 1.0 s and the third hit at 1.2 s, so both
    // counts are exact and not sensitive to a frame more or less.
    m_App.RunSeconds(1.1);
    EXPECT_EQ(completions, 2);
    // Hits at 0.2 s and 0.7 s, completions at 0.5 s and 1.0 s.
    EXPECT_EQ(events,
              (std::vector<GameEnum::SpineEvent>{GameEnum::SpineEvent::hit, GameEnum::SpineEvent::hit}));
}

TEST_F(BattleViewTest, AMissingAnimationOrSkeletonIsRefusedAndLogged)
{
    auto* view = MakeSkeletonView<SpineView>("Skill");
    view->Init();
    // The capture must exist before the failing call, or the error would be logged before anyone
    // listens.
    testing_support::LogCapture log;
    EXPECT_FALSE(view->PlayAnim("nowhere", false, 1.0f));
    EXPECT_TRUE(log.HasError("SpineView.PlayAnim"));

    auto* bare = MakeSkeletonView<SpineView>("Bare", false, false);
    bare->Init();
    EXPECT_FALSE(bare->HasSpine());
    EXPECT_FALSE(bare->PlayAnim(GameEnum::SpineAnimState::Effect, false, 1.0f));
    // The odd values act as a marker: a failed lookup must return false and leave the caller's
    // position untouched.
    engine::Vector3 position{7, 7, 7};
    EXPECT_FALSE(bare->TryGetBonePosition("damageBone", position));
    EXPECT_EQ(position, (engine::Vector3{7, 7, 7}));
}

TEST_F(BattleViewTest, BonePositionsAreInTheWorld)
{
    auto* view = MakeSkeletonView<SpineView>("Skill");
    view->GetTransform()->SetPosition(engine::Vector3{3, 1, 0});
    view->Init();
    view->PlayAnim("stand", true, 1.0f);
    m_App.RunFrames(1);
    engine::Vector3 position;
    ASSERT_TRUE(view->TryGetBonePosition("damageBone", position));
    // The bone lies at (1, 0.5) in the skeleton and the object at (3, 1), which gives (4, 1.5) in
    // the world.
    EXPECT_NEAR(position.x, 4.0f, 1e-4f);
    EXPECT_NEAR(position.y, 1.5f, 1e-4f);
    EXPECT_FALSE(view->TryGetBonePosition("nobone", position));
}

TEST_F(BattleViewTest, PausingASkeletonViewHoldsItsAnimation)
{
    auto* view = MakeSkeletonView<SpineView>("Skill");
    view->Init();
    int completions = 0;
    view->PlayAnim("Effect", false, 1.0f, [&completions] { ++completions; });
    view->Pause(true);
    // The animation lasts 0.5 s, so 1 s would be enough to finish it if the pause did not hold it.
    // After the resume, 0.6 s is enough for exactly one completion.
    m_App.RunSeconds(1.0);
    EXPECT_EQ(completions, 0);
    view->Pause(false);
    m_App.RunSeconds(0.6);
    EXPECT_EQ(completions, 1);
}

TEST_F(BattleViewTest, AUiSkeletonViewPlaysAndPlacesBonesAtCanvasScale)
{
    engine::GameObject* object = engine::GameObject::CreateUI("Hero");
    engine::GameObject* figure = engine::GameObject::CreateUI("Figure", object);
    // The graphic is initialised on the child before the view is added to the parent, so Init has
    // a skeleton to find one level down.
    figure->AddComponent<engine::SkeletonGraphic>()->Initialize(EffectData());
    auto* view = object->AddComponent<UISpineView>();
    view->Init();
    ASSERT_TRUE(view->HasSpine());
    EXPECT_EQ(view->SpineAnimation()->GetGameObject(), figure);
    int completions = 0;
    std::vector<GameEnum::SpineEvent> events;
    EXPECT_TRUE(view->PlayAnim(
        "Effect", false, 1.0f, [&completions] { ++completions; },
        [&events](GameEnum::SpineEvent e) { events.push_back(e); }));
    m_App.RunSeconds(0.6);
    EXPECT_EQ(completions, 1);
    // Played once, the 0.5 s animation passes its hit at 0.2 s a single time.
    EXPECT_EQ(events.size(), 1u);
    engine::Vector3 position;
    ASSERT_TRUE(view->TryGetBonePosition("damageBone", position));
    const engine::Vector3 expected =
        figure->GetTransform()->TransformPoint(engine::Vector3{100.0f, 50.0f, 0.0f});
    EXPECT_NEAR(position.x, expected.x, 1e-3f);
    EXPECT_NEAR(position.y, expected.y, 1e-3f);
    view->Pause(true);
    EXPECT_FLOAT_EQ(view->SpineAnimation()->GetAnimationState()->TimeScale(), 0.0f);
    view->Dispose();
    EXPECT_EQ(view->SpineAnimation(), nullptr);
}

/*
 * These tests drive the battle views through their lifecycle on a headless app: a view is built on
 * a game object, Init looks up its skeleton and renderer, calls then act on those, and Dispose
 * lets them go. Time passes only when a test runs frames, so pauses, tweens and fixed steps are
 * checked against a known number of frames. The skeleton comes from the shared support header,
 * either on the view's own object or on a child. The last test needs no app and checks how a
 * dress-up entry picks its target name.
 */
#include "ViewTestSupport.h"

#include "battle/views/GameView.h"
#include "battle/views/MonsterTriggerView.h"
#include "battle/views/MonsterView.h"
#include "battle/views/PartnerView.h"
#include "battle/views/RoleView.h"
#include "battle/views/SkeletonFixedTimestep.h"
#include "battle/views/TriggerView.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Sprite.h"
#include "ui/widgets/spine/SpineDressUpData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"

#include <string>
#include <vector>

using namespace view_test;
using engine::GameObject;

TEST_F(BattleViewTest, AViewWithoutRendererReadsOrderZeroAndOnlyStoresMirrors)
{
    // The two flags ask for no child and no skeleton, so Init has nothing to find. The calls that
    // follow must still work without a renderer.
    auto* view = MakeSkeletonView<MonsterView>("Bare", false, false);
    view->Init();
    EXPECT_EQ(view->SpineAnimation(), nullptr);
    EXPECT_EQ(view->SpineMeshRenderer(), nullptr);
    view->SetSortingLayer(GameEnum::SortingLayer::Monster);
    view->SetOrderInLayer(7);
    // The order is read from the renderer, so the 7 set above is lost and the result is 0. The
    // mirror flags below are kept in the view itself.
    EXPECT_EQ(view->OrderInLayer(), 0);
    view->SetMirrorX(true);
    view->SetMirrorY(true);
    EXPECT_TRUE(view->MirrorX());
    EXPECT_TRUE(view->MirrorY());
    // Neither call has a target here: the flash has no renderer to write to and the pause no
    // animation to hold. The pause flag must still be set.
    view->HitColor();
    view->Pause(true);
    EXPECT_TRUE(view->Paused());
}

TEST_F(BattleViewTest, SortingAndMirrorActOnTheSkeletonAndItsRenderer)
{
    auto* view = MakeSkeletonView<RoleView>("Hero");
    view->Init();
    ASSERT_NE(view->SpineAnimation(), nullptr);
    ASSERT_NE(view->SpineMeshRenderer(), nullptr);
    view->SetSortingLayer(GameEnum::SortingLayer::Player);
    view->SetOrderInLayer(4);
    EXPECT_EQ(view->SpineMeshRenderer()->SortingLayerName(), "Player");
    EXPECT_EQ(view->OrderInLayer(), 4);

    view->SetMirrorX(true);
    // Mirroring maps to the sign of the skeleton's scale: true gives +1 and false gives -1. An
    // unmirrored view therefore has a negative ScaleX, which is easy to get backwards.
    EXPECT_FLOAT_EQ(view->SpineAnimation()->GetSkeleton()->ScaleX, 1.0f);
    view->SetMirrorX(false);
    EXPECT_FLOAT_EQ(view->SpineAnimation()->GetSkeleton()->ScaleX, -1.0f);
    EXPECT_FALSE(view->MirrorX());
}

TEST_F(BattleViewTest, TheSkeletonIsFoundOnTheFirstChildWhenTheObjectHasNone)
{
    // The skeleton and renderer sit on the child "Figure" while the view sits on its parent, so
    // both lookups have to go down one level.
    auto* view = MakeSkeletonView<PartnerView>("Partner", true);
    view->Init();
    ASSERT_NE(view->SpineAnimation(), nullptr);
    EXPECT_EQ(view->SpineAnimation()->GetGameObject()->Name(), "Figure");
    EXPECT_EQ(view->SpineMeshRenderer()->GetGameObject()->Name(), "Figure");
    // The hit flash starts reset.
    engine::MaterialPropertyBlock block;
    view->SpineMeshRenderer()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetInt("_blood"), 0);
}

TEST_F(BattleViewTest, TriggerTemplatesDoNotLookUpTheirSkeleton)
{
    // This object does carry a skeleton, so the null below shows that the view skips the lookup,
    // not that there was nothing to find.
    auto* view = MakeSkeletonView<MonsterTriggerView>("Trigger");
    view->Init();
    EXPECT_TRUE(view->Inited());
    EXPECT_EQ(view->SpineAnimation(), nullptr);
}

TEST_F(BattleViewTest, PauseHoldsTheAnimationAndResumeRunsItAtScaleOne)
{
    auto* view = MakeSkeletonView<MonsterView>("Monster");
    view->Init();
    engine::AnimationState* state = view->SpineAnimation()->GetAnimationState();
    state->SetAnimation(0, "stand", true);
    // An unusual scale is set so that the resume can be told apart from a restore: after the pause
    // the scale is 1.0, not the earlier 0.4. Code that wants another speed has to set it again
    // after resuming.
    state->SetTimeScale(0.4f);
    view->Pause(true);
    EXPECT_FLOAT_EQ(state->TimeScale(), 0.0f);
    const float held = state->GetCurrent(0)->TrackTime();
    // Ten frames are about 0.17 s, enough to move the track visibly if the pause did not hold it.
    m_App.RunFrames(10);
    EXPECT_FLOAT_EQ(state->GetCurrent(0)->TrackTime(), held);
    view->Pause(false);
    EXPECT_FLOAT_EQ(state->TimeScale(), 1.0f);
    m_App.RunFrames(6);
    EXPECT_GT(state->GetCurrent(0)->TrackTime(), held);
}

TEST_F(BattleViewTest, FreezePausesAndDisposeClearsPauseAndFreeze)
{
    auto* view = MakeSkeletonView<MonsterView>("Monster");
    view->Init();
    // Freezing goes through the pause as well, so both flags are set and the time scale drops to
    // 0.
    view->Freeze(true);
    EXPECT_TRUE(view->Freezed());
    EXPECT_TRUE(view->Paused());
    EXPECT_FLOAT_EQ(view->SpineAnimation()->GetAnimationState()->TimeScale(), 0.0f);
    // Dispose clears both flags, so a view that is used again does not start out frozen.
    view->Dispose();
    EXPECT_TRUE(view->Disposed());
    EXPECT_FALSE(view->Paused());
    EXPECT_FALSE(view->Freezed());
    // Disposal drops the skeleton references; the next Init finds them again.
    EXPECT_EQ(view->SpineAnimation(), nullptr);
    view->Init();
    EXPECT_FALSE(view->Disposed());
    EXPECT_NE(view->SpineAnimation(), nullptr);
}

TEST_F(BattleViewTest, DisposeBeforeInitChangesNothing)
{
    auto* view = MakeSkeletonView<MonsterView>("Fresh");
    // The pause is set first so that there is some state Dispose could wrongly clear. Without a
    // prior Init, Dispose leaves the flag alone and does not mark the view as disposed.
    view->Pause(true);
    view->Dispose();
    EXPECT_FALSE(view->Disposed());
    EXPECT_TRUE(view->Paused());
}

TEST_F(BattleViewTest, HitColorFlashesAndEachFlashRunsToItsEnd)
{
    auto* view = MakeSkeletonView<MonsterView>("Monster");
    view->Init();
    engine::MeshRenderer* renderer = view->SpineMeshRenderer();
    // Fetches the property block anew for each reading, since the tween changes the value from
    // frame to frame.
    auto bloodSpeed = [renderer]
    {
        engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block.GetFloat("_bloodSpeed");
    };
    view->HitColor();
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetInt("_blood"), 1);
    EXPECT_FLOAT_EQ(bloodSpeed(), 0.6f);
    // At 0.3 s the tween is still under way, so the value must lie strictly between its start of
    // 0.6 and its end of 0.
    m_App.RunSeconds(0.3);
    const float partWay = bloodSpeed();
    EXPECT_GT(partWay, 0.0f);
    EXPECT_LT(partWay, 0.6f);

    // A second flash restarts at 0.6; both tweens run out and the flash ends at 0.
    view->HitColor();
    EXPECT_FLOAT_EQ(bloodSpeed(), 0.6f);
    m_App.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(bloodSpeed(), 0.0f);
    renderer->GetPropertyBlock(block);
    // Only the speed runs down to 0; the "_blood" switch stays at 1 after the flash. It therefore
    // cannot be used to tell whether a flash is still running.
    EXPECT_EQ(block.GetInt("_blood"), 1);
}

TEST_F(BattleViewTest, AFlashWhoseRendererGoesStopsWithoutWriting)
{
    auto* view = MakeSkeletonView<MonsterView>("Monster", true);
    view->Init();
    view->HitColor();
    // Only the child with the renderer is destroyed; the view on the parent lives on with a tween
    // in flight. Each tween step has to check that the renderer still exists before writing to it.
    GameObject::Destroy(view->SpineMeshRenderer()->GetGameObject());
    m_App.RunSeconds(1.0);
    EXPECT_EQ(view->SpineMeshRenderer(), nullptr);
}

TEST_F(BattleViewTest, TriggerViewRaisesItsFrameListsOnlyAfterInitAndWhileRunning)
{
    auto* view = GameObject::Create("Trigger")->AddComponent<TriggerView>();
    int updates = 0;
    int fixed = 0;
    view->OnUpdateEvent.Add([&updates] { ++updates; });
    view->OnFixedUpdateEvent.Add([&fixed] { ++fixed; });
    // The handlers are already added, yet frames before Init must not reach them.
    m_App.RunFrames(3);
    EXPECT_EQ(updates, 0);
    view->Init();
    m_App.RunFrames(3);
    EXPECT_EQ(updates, 3);
    // The update list runs once per frame, so its count is exact. The fixed list follows its own
    // step, so the test asks only that it ran at all.
    EXPECT_GT(fixed, 0);
    view->Pause(true);
    m_App.RunFrames(3);
    EXPECT_EQ(updates, 3);
}

TEST_F(BattleViewTest, TriggerViewDisposeRaisesThenEmptiesAllButTheFixedList)
{
    auto* view = GameObject::Create("Trigger")->AddComponent<TriggerView>();
    view->Init();
    std::vector<std::string> calls;
    view->OnDisposeEvent.Add([&calls] { calls.push_back("dispose"); });
    view->OnUpdateEvent.Add([&calls] { calls.push_back("update"); });
    view->OnFixedUpdateEvent.Add([&calls] { calls.push_back("fixed"); });
    view->OnTriggerEnterEvent.Add([&calls](TriggerView*, LumoFrameWork::ViewBase*)
                                  { calls.push_back("enter"); });
    view->OnTriggerExitEvent.Add([&calls](TriggerView*, LumoFrameWork::ViewBase*)
                                 { calls.push_back("exit"); });
    // The dispose handlers have to run before their list is emptied, or "dispose" would be missing
    // from the calls. The other lists are emptied without being raised.
    view->Dispose();
    EXPECT_EQ(calls, std::vector<std::string>{"dispose"});
    EXPECT_TRUE(view->OnDisposeEvent.Empty());
    EXPECT_TRUE(view->OnUpdateEvent.Empty());
    EXPECT_TRUE(view->OnTriggerEnterEvent.Empty());
    EXPECT_TRUE(view->OnTriggerExitEvent.Empty());
    // The fixed list keeps its handler past Dispose, so an owner that uses the view again must
    // expect it to be there still.
    EXPECT_FALSE(view->OnFixedUpdateEvent.Empty());
}

TEST_F(BattleViewTest, OptimisedSkeletonsStepAtTheFixedAnimationRate)
{
    auto* view = MakeSkeletonView<GameView>("Far");
    view->Init();
    view->InitSpineView(true);
    ASSERT_NE(view->SkeletonAnimationFixedTimestep(), nullptr);
    // The skeleton's own component is switched off, which leaves the fixed timestep to advance the
    // animation.
    EXPECT_FALSE(view->SpineAnimation()->Enabled());
    engine::AnimationState* state = view->SpineAnimation()->GetAnimationState();
    state->SetAnimation(0, "stand", true);
    m_App.RunFrames(3);
    // Three frames of 1/60 s are less than one animation frame of 0.1 s.
    EXPECT_FLOAT_EQ(state->GetCurrent(0)->TrackTime(), 0.0f);
    float previous = 0.0f;
    int steps = 0;
    // Thirty frames are 0.5 s, so about five steps of 0.1 s are due. Frames without a step leave
    // the track time as it was and are skipped; the bounds of 0.099 and 4 leave room for rounding.
    for (int frame = 0; frame < 30; ++frame)
    {
        m_App.RunFrames(1);
        const float now = state->GetCurrent(0)->TrackTime();
        if (now == previous) continue;
        EXPECT_GE(now - previous, 0.099f);
        previous = now;
        ++steps;
    }
    EXPECT_GE(steps, 4);
}

TEST(SpineDressUpDataTest, AnEntryWithoutTargetDressesTheAttachmentNamedLikeItsSprite)
{
    auto sprite = engine::Sprite::Placeholder("helmet", engine::Color::Red(), {10, 10});
    // A given target name wins over the sprite's own name.
    SpineDressUpData named(sprite, "hat");
    EXPECT_EQ(named.ToName, "hat");
    SpineDressUpData unnamed(sprite, "");
    EXPECT_EQ(unnamed.ToName, "helmet");
    SpineDressUpData refilled;
    EXPECT_EQ(refilled.Sprite, nullptr);
    refilled.SetData(sprite, "");
    EXPECT_EQ(refilled.ToName, "helmet");
    // With neither a sprite nor a target there is no name to take. The call must cope with the
    // null sprite and also clear the "helmet" left from the previous data.
    refilled.SetData(nullptr, "");
    EXPECT_EQ(refilled.ToName, "");
}

/*
 * Checks which animation five skeleton effect views play, on which sorting layer, and how their
 * end events, pause and hiding behave. The tests build a view with MakeSkeletonView, call Init to
 * start playback, let the app run for a fixed time where an ending matters, and read track 0 of
 * the animation state through Playing and Looping.
 */
#include "ViewTestSupport.h"

#include "battle/views/HitSkillAtkView.h"
#include "battle/views/NormalAtkView.h"
#include "battle/views/PreSkillAtkView.h"
#include "battle/views/RoleParamStrengthView.h"
#include "battle/views/SkillAtkView.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"

#include <string>
#include <vector>

using namespace view_test;

namespace
{

// An empty name means that track 0 holds no entry, which is how the tests recognise an idle view.
// The view must have a skeleton, since SpineAnimation is dereferenced.
std::string Playing(const GameView& view)
{
    const engine::TrackEntry* entry = view.SpineAnimation()->GetAnimationState()->GetCurrent(0);
    return entry != nullptr ? entry->GetAnimation().Name() : std::string();
}

// An empty track counts as not looping, so idle and play-once views both give false.
bool Looping(const GameView& view)
{
    const engine::TrackEntry* entry = view.SpineAnimation()->GetAnimationState()->GetCurrent(0);
    return entry != nullptr && entry->Loop();
}

} // namespace

TEST_F(BattleViewTest, EachEffectViewPlaysItsAnimationOnItsSortingLayer)
{
    auto* skill = MakeSkeletonView<SkillAtkView>("Skill");
    auto* shot = MakeSkeletonView<NormalAtkView>("Shot");
    auto* hit = MakeSkeletonView<HitSkillAtkView>("Hit");
    auto* pre = MakeSkeletonView<PreSkillAtkView>("Pre");
    auto* aura = MakeSkeletonView<RoleParamStrengthView>("Aura");
    for (GameView* view : std::vector<GameView*>{skill, shot, hit, pre, aura})
        view->Init();

    struct Case
    {
        GameView* view;
        const char* layer;
        const char* animation;
        bool loop;
    };
    // The hit burst is the one view here on the UI layer. The aura's empty name means that Init
    // alone starts nothing on it.
    for (const Case& c : {Case{skill, "Effect", "Effect", true}, Case{shot, "Effect", "attack", true},
                          Case{hit, "UI", "Effect", false}, Case{pre, "Effect", "appear", false},
                          Case{aura, "Effect", "", false}})
    {
        SCOPED_TRACE(c.view->Name);
        EXPECT_EQ(c.view->SpineMeshRenderer()->SortingLayerName(), c.layer);
        EXPECT_EQ(Playing(*c.view), c.animation);
        EXPECT_EQ(Looping(*c.view), c.loop);
    }
}

TEST_F(BattleViewTest, ASkillEffectWithoutAutoPlayWaitsForItsUser)
{
    auto* skill = MakeSkeletonView<SkillAtkView>("Skill");
    skill->AutoPlayAnim = false;
    skill->Init();
    EXPECT_EQ(Playing(*skill), "");
    // The flag stays as the user left it when the view is reused.
    skill->Dispose();
    // Dispose followed by Init is the reuse cycle; a flag reset in either would start the effect
    // here.
    skill->Init();
    EXPECT_FALSE(skill->AutoPlayAnim);
    EXPECT_EQ(Playing(*skill), "");
}

TEST_F(BattleViewTest, TheEntranceLoopsTheAttackAfterAppearAndReportsIt)
{
    auto* pre = MakeSkeletonView<PreSkillAtkView>("Pre");
    std::vector<std::string> seen;
    // The handler reads the track at the moment of the event, so it captures whether the switch to
    // the attack came before the report.
    pre->AppearFinishEvent.Add([&seen, pre] { seen.push_back(Playing(*pre)); });
    pre->Init();
    // The time must outlast the appear animation. A single entry afterwards also shows that the
    // looping attack raises no further reports.
    m_App.RunSeconds(0.45);
    // The attack is already looping when the finish is reported.
    EXPECT_EQ(seen, std::vector<std::string>{"attack"});
    EXPECT_EQ(Playing(*pre), "attack");
    EXPECT_TRUE(Looping(*pre));
}

TEST_F(BattleViewTest, WithoutAutoLoopTheEntranceOnlyReportsItsEnd)
{
    auto* pre = MakeSkeletonView<PreSkillAtkView>("Pre");
    pre->AutoLoopAttack = false;
    int finished = 0;
    pre->AppearFinishEvent.Add([&finished] { ++finished; });
    pre->Init();
    m_App.RunSeconds(0.45);
    EXPECT_EQ(finished, 1);
    EXPECT_NE(Playing(*pre), "attack");
}

TEST_F(BattleViewTest, AReusedHitBurstReportsOnlyToTheHandlerOfItsCurrentUse)
{
    auto* hit = MakeSkeletonView<HitSkillAtkView>("Hit");
    std::vector<int> finishes;
    // Each use adds a handler and the test removes none. If old handlers survived the reuse, the
    // list would read 1, 1, 2, 1, 2, 3 instead of 1, 2, 3.
    for (int use = 1; use <= 3; ++use)
    {
        hit->Init();
        hit->HitFinishEvent.Add([&finishes, use] { finishes.push_back(use); });
        m_App.RunSeconds(0.6);
        hit->Dispose();
    }
    EXPECT_EQ(finishes, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(hit->HitFinishEvent.Empty());
}

TEST_F(BattleViewTest, AnEffectWithoutSkeletonPlaysNothingAndNeverFinishes)
{
    auto* hit = MakeSkeletonView<HitSkillAtkView>("Hit", false, false);
    int finished = 0;
    hit->HitFinishEvent.Add([&finished] { ++finished; });
    hit->Init();
    // With no animation there is no end to report, so the count stays 0 however long the frames
    // run.
    m_App.RunSeconds(1.0);
    EXPECT_EQ(finished, 0);
}

TEST_F(BattleViewTest, EffectPauseHoldsTheLoop)
{
    auto* shot = MakeSkeletonView<NormalAtkView>("Shot");
    shot->Init();
    shot->SetQuality(engine::Color::White());
    shot->Pause(true);
    // Pausing works through the time scale of the whole animation state: 0 holds the track where
    // it is and 1 resumes normal speed.
    EXPECT_FLOAT_EQ(shot->SpineAnimation()->GetAnimationState()->TimeScale(), 0.0f);
    shot->Pause(false);
    EXPECT_FLOAT_EQ(shot->SpineAnimation()->GetAnimationState()->TimeScale(), 1.0f);
}

TEST_F(BattleViewTest, TheAuraHidesByScaleAndStaysActive)
{
    auto* aura = MakeSkeletonView<RoleParamStrengthView>("Aura");
    aura->Init();
    aura->Show(false);
    // Vector3{} is the zero scale, which leaves nothing to see while the object and its components
    // stay active.
    EXPECT_EQ(aura->GetTransform()->LocalScale(), engine::Vector3{});
    EXPECT_TRUE(aura->GetGameObject()->ActiveSelf());
    aura->Show(true);
    EXPECT_EQ(aura->GetTransform()->LocalScale(), engine::Vector3::One());
}

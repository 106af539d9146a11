/*
 * Runs the view helpers of GameHelper and Tools against live objects: visibility, greying, typed
 * text, path tweens, word positions and skeleton animation. A typical test builds a small object
 * tree, calls one helper, steps the backend by seconds and then checks both the object's state and
 * how often the callbacks came. Callbacks capture locals by reference, so the time that fires them
 * has to pass inside the test. Skeleton tests use either the shared figure or a one-bone walker
 * whose positions can be worked out by hand.
 */
#include "support/SkeletonFigure.h"
#include "engine/ui/UiTestSupport.h"

#include "core/view/GameHelperSpine.h"
#include "core/view/GameHelperView.h"
#include "core/view/SpineEventHooks.h"
#include "core/view/ToolsSpine.h"
#include "core/view/ToolsTween.h"
#include "core/view/ToolsView.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/ui/UIText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;
using ViewTest = ui_test::UiTest;

TEST_F(ViewTest, ShowHidesByScaleAndKeepsTheObjectActive)
{
    GameObject* object = GameObject::Create("Tip");
    GameHelper::Show(object, false);
    EXPECT_TRUE(object->ActiveSelf());
    // Hiding sets the scale to zero and leaves the active flag alone, so code that tests
    // ActiveSelf still sees a hidden object as active.
    EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3::Zero());
    GameHelper::Show(object, true);
    EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3::One());
}

TEST_F(ViewTest, UIGrayGreysOnlyTheObjectsOwnGraphics)
{
    GameObject* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Icon", canvas, {0, 0}, {10, 10});
    auto* text = image->GetGameObject()->AddComponent<UIText>();
    Image* child = MakeImage("Child", image->GetGameObject(), {0, 0}, {10, 10});
    // The image and the text sit on the same object and both turn grey, while the child keeps its
    // null material. Passing false puts null back, which is also what the graphics started with.
    Tools::UIGray(image->GetTransform(), true);
    ASSERT_NE(image->GetMaterial(), nullptr);
    EXPECT_EQ(image->GetMaterial()->ShaderName(), "UI/Gray");
    EXPECT_EQ(text->GetMaterial(), Tools::GrayGayMaterial());
    EXPECT_EQ(child->GetMaterial(), nullptr);
    Tools::UIGray(image->GetTransform(), false);
    EXPECT_EQ(image->GetMaterial(), nullptr);
    EXPECT_EQ(text->GetMaterial(), nullptr);
}

TEST_F(ViewTest, DOTextToTheSameTextOnlyFinishes)
{
    GameObject* canvas = MakeCanvas("Canvas");
    auto* text = MakeRect("Text", canvas, {0, 0}, {400, 100})->AddComponent<UIText>();
    text->SetText("Hello");
    int updates = 0;
    int finished = 0;
    // The text already equals the target, so there is no change to announce: the update callback
    // stays silent, but the finish callback still has to come or a waiting caller would hang.
    Tools::DOText(
        text, "Hello", 0.2f, [&finished] { ++finished; }, [&updates] { ++updates; });
    Backend().RunSeconds(0.5);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(text->Text(), "Hello");
}

TEST_F(ViewTest, DOTextNotifiesBeforeEachChangeAndEndsOnTheText)
{
    GameObject* canvas = MakeCanvas("Canvas");
    auto* text = MakeRect("Text", canvas, {0, 0}, {400, 100})->AddComponent<UIText>();
    std::vector<std::string> seenBefore;
    int finished = 0;
    Tools::DOText(
        text, "<color=red>abcd</color>", 0.4f, [&finished] { ++finished; },
        [&seenBefore, text] { seenBefore.push_back(text->Text()); });
    Backend().RunSeconds(0.6);
    EXPECT_EQ(text->Text(), "<color=red>abcd</color>");
    EXPECT_EQ(finished, 1);
    ASSERT_GE(seenBefore.size(), 2u);
    // Each notification comes before its change is shown.
    EXPECT_EQ(seenBefore.front(), "");
    // The last notification still sees an incomplete text, because the final change comes after
    // it.
    EXPECT_NE(seenBefore.back(), text->Text());
}

TEST_F(ViewTest, MovePathTakesPointsTimesSpeedAndNotifiesAtTheEnd)
{
    GameObject* object = GameObject::Create("Mover");
    int finished = 0;
    auto tween = Tools::MovePath(
        object->GetTransform(), {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, [&finished] { ++finished; }, 0.1f);
    // The last argument is the time per point, not for the whole path: 3 points * 0.1 s = 0.3 s.
    EXPECT_FLOAT_EQ(tween.Duration(), 0.3f);
    Backend().RunSeconds(0.5);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(object->GetTransform()->Position(), (Vector3{0, 1, 0}));
}

TEST_F(ViewTest, PositionOfAWordInAText)
{
    GameObject* canvas = MakeCanvas("Canvas");
    auto* text = MakeRect("Text", canvas, {0, 0}, {600, 100})->AddComponent<UIText>();
    text->SetText("tap the button");
    // A word that does not occur gives the zero vector, so a caller cannot tell it from a word
    // that really lies at the origin.
    EXPECT_EQ(Tools::GetPosAtTextCharIndex(text, "missing"), Vector3::Zero());
    const Vector3 at = Tools::GetPosAtTextCharIndex(text, "button");
    const Vector3 start = Tools::GetPosAtTextCharIndex(text, "tap");
    EXPECT_GT(at.x, start.x);
    // Tags before the word shift the index past the laid-out characters: no crash, zero.
    text->SetText("<color=#FF0000FFFFFF>x</color>y");
    EXPECT_EQ(Tools::GetPosAtTextCharIndex(text, "y"), Vector3::Zero());
}

TEST_F(ViewTest, PlayAnimOnAGraphicWithoutSkeletonFinishesAtOnce)
{
    auto* graphic = GameObject::CreateUI("Figure")->AddComponent<SkeletonGraphic>();
    int finished = 0;
    // With no skeleton there is nothing to wait for, so the finish callback runs inside the call
    // and no frame is stepped before the check.
    GameHelper::PlayAnim(graphic, "attack", false, 1.0f, [&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
}

TEST_F(ViewTest, PlayAnimFinishesAtTheEndOfEachLoopAndForwardsEvents)
{
    SkeletonGraphic* graphic = testing_support::MakeFigure(GameObject::CreateUI("Figure"));
    int finished = 0;
    std::vector<GameEnum::SpineEvent> events;
    GameHelper::PlayAnim(
        graphic, "attack", false, 1.0f, [&finished] { ++finished; },
        [&events](GameEnum::SpineEvent e) { events.push_back(e); });
    // At 0.25 s the animation has passed its hit event but not its end. The next 0.45 s bring the
    // Logic event and the one completion.
    Backend().RunSeconds(0.25);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(events, (std::vector<GameEnum::SpineEvent>{GameEnum::SpineEvent::hit}));
    Backend().RunSeconds(0.45);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(events,
              (std::vector<GameEnum::SpineEvent>{GameEnum::SpineEvent::hit, GameEnum::SpineEvent::Logic}));

    finished = 0;
    GameHelper::PlayAnim(graphic, "attack", true, 2.0f, [&finished] { ++finished; });
    // At speed 2, 1.1 s of real time is 2.2 s of animation time. Four completions in that span
    // mean that one pass lasts more than 0.44 s and at most 0.55 s.
    Backend().RunSeconds(1.1);
    EXPECT_EQ(finished, 4);
}

TEST_F(ViewTest, ReplayingAnAnimationKeepsOneEventHandler)
{
    SkeletonGraphic* graphic = testing_support::MakeFigure(GameObject::CreateUI("Figure"));
    // The hook count is shared by all figures, so the test compares with a starting value and does
    // not expect an absolute number.
    const std::size_t hooks = SpineEventHooks::Count();
    int hits = 0;
    for (int i = 0; i < 20; ++i)
        GameHelper::PlayAnim(graphic, "attack", false, 1.0f, {}, [&hits](GameEnum::SpineEvent) { ++hits; });
    // Each replay has to replace the previous handler. If handlers piled up, the 20 calls would
    // deliver every event 20 times.
    EXPECT_EQ(graphic->GetAnimationState()->OnEvent.Count(), 1u);
    EXPECT_EQ(SpineEventHooks::Count(), hooks + 1);
    Backend().RunSeconds(0.6);
    // The animation raises two events, hit and Logic, and each arrives once.
    EXPECT_EQ(hits, 2);
}

TEST_F(ViewTest, WorldPlayAnimLogsAMissingAnimationAndKeepsNoCallbacks)
{
    testing_support::LogCapture log;
    GameObject* object = GameObject::Create("Monster");
    auto* animation = object->AddComponent<SkeletonAnimation>();
    animation->Initialize(testing_support::FigureData());
    int finished = 0;
    GameHelper::PlayAnim(
        animation, "jump", false, 1.0f, [&finished] { ++finished; }, true);
    EXPECT_TRUE(log.HasError(" Game Helper Animation 异常：Monster  动画缺失："));
    Backend().RunSeconds(1.0);
    EXPECT_EQ(finished, 0);
    // The failed call leaves track 0 empty. The count of 1 after the valid call further down also
    // shows that the first callback was not kept and fired late.
    EXPECT_EQ(animation->GetAnimationState()->GetCurrent(0), nullptr);

    GameHelper::PlayAnim(
        animation, "attack", false, 1.0f, [&finished] { ++finished; }, false);
    Backend().RunSeconds(0.6);
    EXPECT_EQ(finished, 1);
    ASSERT_NE(GameHelper::GetBone(animation, "TopAnchor"), nullptr);
    EXPECT_EQ(GameHelper::GetBone(animation, "Nope"), nullptr);
    EXPECT_EQ(GameHelper::GetBone(static_cast<SkeletonAnimation*>(nullptr), "TopAnchor"), nullptr);
}

TEST_F(ViewTest, ResetAniHoldsTheFirstFrameOfTheAnimation)
{
    // "walk" moves the root from x 10 to x 50 over a second.
    const auto data = SkeletonJson::Read(R"({
        "name": "Walker", "bones": [{"name": "root"}],
        "animations": [{"name": "walk", "duration": 1.0,
                        "bones": [{"bone": "root", "keys": [{"time": 0, "x": 10}, {"time": 1, "x": 50}]}]}]
    })",
                                         "Walker");
    ASSERT_NE(data, nullptr);
    auto* world = GameObject::Create("Walker")->AddComponent<SkeletonAnimation>();
    world->Initialize(data);
    SkeletonGraphic* ui = GameObject::CreateUI("WalkerUI")->AddComponent<SkeletonGraphic>();
    ui->Initialize(data);
    // One generic lambda serves both component types, since they offer the same state and skeleton
    // accessors. A failed ASSERT inside it leaves only the lambda, and the macro needs the lambda
    // to return void.
    const auto check = [this](auto* ani)
    {
        ani->GetAnimationState()->SetAnimation(0, "walk", true);
        Backend().RunSeconds(0.5);
        // Halfway through the second the root is at 10 + 0.5 * 40 = 30. The tolerance of 1 unit
        // stands for 0.025 s of walking, which leaves room for frame rounding.
        EXPECT_NEAR(ani->GetSkeleton()->FindBone("root")->X, 30.0f, 1.0f);
        Tools::ResetAni(ani, "walk");
        // No frame is stepped between the reset and these checks, so ResetAni itself must apply
        // the pose, world position included.
        EXPECT_FLOAT_EQ(ani->GetSkeleton()->FindBone("root")->X, 10.0f);
        EXPECT_FLOAT_EQ(ani->GetSkeleton()->FindBone("root")->WorldX(), 10.0f);
        // This is longer than the whole animation, so a track that was still running would have
        // moved the root away from 10.
        Backend().RunSeconds(1.5);
        TrackEntry* entry = ani->GetAnimationState()->GetCurrent(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetAnimation().Name(), "walk");
        EXPECT_FALSE(entry->Loop());
        EXPECT_FLOAT_EQ(entry->TrackTime(), 0.0f);
        EXPECT_FLOAT_EQ(ani->GetSkeleton()->FindBone("root")->X, 10.0f);

        testing_support::LogCapture log;
        Tools::ResetAni(ani, "jump");
        EXPECT_TRUE(log.HasError("Tools.ResetAni"));
        // An unknown name is logged and the held entry stays current, so a failed reset does not
        // disturb the pose.
        EXPECT_EQ(ani->GetAnimationState()->GetCurrent(0), entry);
    };
    {
        SCOPED_TRACE("world skeleton");
        check(world);
    }
    {
        SCOPED_TRACE("UI skeleton");
        check(ui);
    }
    testing_support::LogCapture log;
    // The casts pick the world or the UI overload, which a bare nullptr could not do.
    Tools::ResetAni(static_cast<SkeletonAnimation*>(nullptr), "walk");
    Tools::ResetAni(static_cast<SkeletonGraphic*>(nullptr), "walk");
    Tools::ResetAni(GameObject::Create("Empty")->AddComponent<SkeletonAnimation>(), "walk");
    EXPECT_TRUE(log.HasError("Tools.ResetAni: "));
    EXPECT_EQ(log.ErrorCount(), 1u);
}

TEST_F(ViewTest, PlayUISpineAnimTurnsTouchesOffAndNotifiesOnCompletion)
{
    SkeletonGraphic* graphic = testing_support::MakeFigure(GameObject::CreateUI("Figure"));
    int done = 0;
    Tools::PlayUISpineAnim(graphic, GameEnum::SpineAnimState::attack, 0, [&done] { ++done; });
    EXPECT_FALSE(graphic->RaycastTarget());
    Backend().RunSeconds(0.6);
    EXPECT_EQ(done, 1);
    // A null graphic must be tolerated. The test asks only that the call returns and makes no
    // claim about the callback.
    Tools::PlayUISpineAnim(nullptr, GameEnum::SpineAnimState::attack, 0, [&done] { ++done; });
}

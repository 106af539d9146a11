/*
 * Runs skeletons as components of game objects, in the world and in the UI, driven by the engine's
 * frame loop instead of direct Update calls. A component has no skeleton or animation state until
 * Initialize gives it data or a template names its content, so the tests do that first and then
 * fetch the state to set an animation. Frames advances the runtime and counts along, so handlers
 * can record the frame in which they ran. The last test takes the whole path from content files
 * through a template to live components and back to released content.
 */
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/render/SkeletonContent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/skeleton/Skin.h"

#include "SkeletonFixture.h"
#include "support/TempContentFolder.h"
#include "support/EventRecorder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

using engine::GameObject;
using engine::Runtime;
using engine::SkeletonAnimation;
using engine::SkeletonGraphic;
using engine::TrackEntry;

class SkeletonComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The runtime is reached through static calls and shared by the tests of this program, so
        // it is reset before and after each one. Registering the skeleton content comes after the
        // reset so that it applies to the fresh runtime.
        Runtime::ResetAll();
        engine::SkeletonContent::Register();
    }
    void TearDown() override { Runtime::ResetAll(); }

    void Frames(int count, float step)
    {
        for (int i = 0; i < count; ++i)
        {
            // Counted before the frame runs, so a handler called inside it records that frame's
            // own number, starting at 1.
            ++frame;
            Runtime::Frame(step);
        }
    }

    testing_support::EventRecorder recorder;
    int frame = 0;
};

// Data may arrive after the component has already been through a frame. The animation state exists
// from Initialize on, so listeners can be added to it only after that call.
TEST_F(SkeletonComponentTest, TheComponentRunsItsAnimationWithTheFrameLoop)
{
    GameObject* hero = GameObject::Create("Hero");
    auto* animation = hero->AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(animation->IsValid()) << "no data yet";
    EXPECT_EQ(animation->GetSkeleton(), nullptr);
    Frames(1, 0.1f); // harmless without data

    animation->Initialize(skeleton_test::LoadHero());
    ASSERT_TRUE(animation->IsValid());
    auto entry = animation->GetAnimationState()->SetAnimation(0, "attack", false);
    ASSERT_TRUE(entry);
    entry->OnComplete.Add([&](TrackEntry*) { recorder.Record("complete", frame); });
    animation->GetAnimationState()->OnEvent.Add([&](TrackEntry*, const engine::Event& e)
                                                { recorder.Record(e.Data().Name(), frame); });

    Frames(12, 0.1f);
    // Frame 1 ran before the animation was set; from frame 2 on it moves 0.1 s a frame, so
    // frame 5 reaches 0.4 and frame 11 passes 1.0.
    const std::vector<std::string> expected = {"hit:5", "complete:11"};
    EXPECT_EQ(recorder.Events(), expected);
}

TEST_F(SkeletonComponentTest, BonesReportWorldPositionsAtTheCurrentTime)
{
    GameObject* effect = GameObject::Create("Effect");
    auto* animation = effect->AddComponent<SkeletonAnimation>();
    animation->Initialize(skeleton_test::LoadHero());
    Frames(1, 0.0f); // lets the component start
    animation->GetAnimationState()->SetAnimation(0, "move", true);
    Frames(5, 0.1f);
    const engine::Bone* bone = animation->GetSkeleton()->FindBone("damageBone");
    // The bone's own x is 1 and its parent "root" sits at 0. Five frames of 0.1 s reach the middle
    // of the sweep from 0 to 10, and the key's value is added to the bone's x instead of replacing
    // it: 1 + 5 = 6.
    EXPECT_NEAR(bone->WorldX(), 1.0f + 5.0f, 1e-3) << "half way through the sweep";
}

TEST_F(SkeletonComponentTest, GameTimeScaleZeroHoldsWorldAndUiSkeletons)
{
    GameObject* root = GameObject::Create("Root");
    auto* world = root->AddComponent<SkeletonAnimation>();
    auto* ui = GameObject::CreateUI("Ui", root)->AddComponent<SkeletonGraphic>();
    world->Initialize(skeleton_test::LoadHero());
    ui->Initialize(skeleton_test::LoadHero());
    // A frame of zero length lets both components start without moving time, so the two entries
    // set next begin at exactly 0.
    Frames(1, 0.0f);
    TrackEntry* a = world->GetAnimationState()->SetAnimation(0, "stand", true).Entry;
    TrackEntry* b = ui->GetAnimationState()->SetAnimation(0, "stand", true).Entry;
    engine::Time::SetTimeScale(0.0f);
    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(a->TrackTime(), 0.0f);
    EXPECT_FLOAT_EQ(b->TrackTime(), 0.0f);
    engine::Time::SetTimeScale(1.0f);
    // The frames run under scale 0 are not made up for: after ten held frames, two frames of 0.1 s
    // give 0.2 and not 1.2.
    Frames(2, 0.1f);
    EXPECT_NEAR(a->TrackTime(), 0.2f, 1e-5);
    EXPECT_NEAR(b->TrackTime(), 0.2f, 1e-5);
}

TEST_F(SkeletonComponentTest, AHandlerMayReinitialiseTheComponent)
{
    GameObject* view = GameObject::Create("View");
    auto* animation = view->AddComponent<SkeletonAnimation>();
    animation->Initialize(skeleton_test::LoadHero());
    Frames(1, 0.0f);
    animation->GetAnimationState()->SetAnimation(0, "attack", false);
    animation->GetAnimationState()->OnEvent.Add(
        [&](TrackEntry*, const engine::Event&)
        {
            // Initialize replaces the very state that is delivering this event. The handler still
            // reads its captures on the next line, so the old state and its handler list have to
            // last until the delivery ends.
            animation->Initialize(skeleton_test::LoadHero()); // a pooled view reused mid-event
            recorder.Record("reset");
        });
    Frames(10, 0.1f);
    // The handler belonged to the old state's event list and does not move to the new one, so it
    // runs once, at the hit.
    EXPECT_EQ(recorder.Count("reset"), 1u);
    EXPECT_TRUE(animation->IsValid());
    EXPECT_EQ(animation->GetAnimationState()->GetCurrent(0), nullptr) << "the new state plays nothing yet";
}

TEST_F(SkeletonComponentTest, TemplatesMakeSkeletonsFromContent)
{
    testing_support::TempContentFolder folder("skeleton_template");
    // The files are written before Start, whose text maps content keys to them. The second file is
    // deliberately not JSON, so loading "Broken" has to fail.
    folder.WriteFile("skeletons/hero.json", skeleton_test::HeroJson());
    folder.WriteFile("skeletons/broken.json", "{ not json");
    ASSERT_TRUE(folder.Start(R"("Hero/1001/1001": { "file": "skeletons/hero.json", "type": "Skeleton" },
                                "Broken": { "file": "skeletons/broken.json", "type": "Skeleton" })"));

    // The tree has one node for each case: the root with complete settings, "Figure" with an
    // animation the data lacks, "Bad" with content that cannot be read, and "Empty" without
    // settings.
    auto asset = engine::TemplateAsset::FromText(R"({
      "name": "HeroView",
      "components": [ { "type": "SkeletonAnimation",
                        "settings": { "skeleton": "Hero/1001/1001", "skin": "gold", "animation": "stand", "timeScale": 0.5 } } ],
      "children": [
        { "name": "Figure", "ui": true,
          "components": [ { "type": "SkeletonGraphic", "settings": { "skeleton": "Hero/1001/1001", "raycastTarget": false,
                                                                      "animation": "dance" } } ] },
        { "name": "Bad",
          "components": [ { "type": "SkeletonAnimation", "settings": { "skeleton": "Broken" } } ] },
        { "name": "Empty", "components": [ { "type": "SkeletonAnimation" } ] }
      ] })",
                                                 "HeroView");
    ASSERT_NE(asset, nullptr);
    testing_support::LogCapture log;
    GameObject* root = engine::Instantiate(*asset);
    ASSERT_NE(root, nullptr);

    // No frame has run since Instantiate, so skin, animation and time scale must already be
    // applied when it returns.
    auto* world = root->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(world->IsValid());
    EXPECT_EQ(world->GetSkeleton()->GetSkin()->Name(), "gold");
    // Both skins define "sword" for the "weapon" slot; choosing "gold" changes the sprite behind
    // the same attachment name.
    EXPECT_EQ(world->GetSkeleton()->FindSlot("weapon")->GetAttachment()->Sprite(), "hero_sword_gold");
    ASSERT_NE(world->GetAnimationState()->GetCurrent(0), nullptr);
    // The template asks for no looping, so a starting animation loops by default.
    EXPECT_TRUE(world->GetAnimationState()->GetCurrent(0)->Loop());
    EXPECT_FLOAT_EQ(world->GetAnimationState()->TimeScale(), 0.5f);

    auto* ui = root->Find("Figure")->GetComponent<SkeletonGraphic>();
    ASSERT_TRUE(ui->IsValid());
    EXPECT_FALSE(ui->RaycastTarget());
    // A missing starting animation leaves the track empty but does not make the component invalid,
    // unlike content that fails to load.
    EXPECT_EQ(ui->GetAnimationState()->GetCurrent(0), nullptr);
    EXPECT_TRUE(log.HasError("dance")) << "a missing starting animation is logged";

    EXPECT_FALSE(root->Find("Bad")->GetComponent<SkeletonAnimation>()->IsValid());
    EXPECT_TRUE(log.HasError("Broken"));
    EXPECT_FALSE(root->Find("Empty")->GetComponent<SkeletonAnimation>()->IsValid());

    // The root and "Figure" use the same key and count separately, hence at least 2.
    EXPECT_GE(engine::ContentSystem::ReferenceCount("Hero/1001/1001"), 2);
    GameObject::Destroy(root);
    // The count is read after a frame has run, so that the destruction has been carried out and
    // the references are returned.
    Frames(1, 0.0f);
    EXPECT_EQ(engine::ContentSystem::ReferenceCount("Hero/1001/1001"), 0)
        << "destroyed components give it back";
}

} // namespace

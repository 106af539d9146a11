/*
 * Checks how bones get their world positions and how animation tracks move them, using the hero
 * fixture. The animated tests follow one order: Update advances the state's time, Apply writes the
 * pose into the skeleton's local values, and UpdateWorldTransform turns those into world
 * positions. Reading WorldX before the last step would give the old position.
 */
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonData.h"

#include "SkeletonFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

using engine::AnimationState;
using engine::Skeleton;

// No UpdateWorldTransform is called here, so a new skeleton must already have its world positions.
// The anchor's local (0, 1.2) and its world (0.5, 2.2) differ by the position of "body", (0.5, 1).
TEST(SkeletonTest, SetupPoseGivesWorldPositionsThroughParents)
{
    Skeleton skeleton(skeleton_test::LoadHero());
    const engine::Bone* anchor = skeleton.FindBone("BloodAnchor");
    ASSERT_NE(anchor, nullptr);
    EXPECT_FLOAT_EQ(anchor->X, 0.0f);
    EXPECT_FLOAT_EQ(anchor->Y, 1.2f);
    EXPECT_FLOAT_EQ(anchor->WorldX(), 0.5f);
    EXPECT_FLOAT_EQ(anchor->WorldY(), 2.2f);
    EXPECT_EQ(anchor->Parent(), skeleton.FindBone("body"));
    EXPECT_EQ(skeleton.FindBone("TopAnchor"), nullptr);
    EXPECT_EQ(skeleton.FindSlot("nothing"), nullptr);
}

// A time in "move" and the world position of "damageBone" expected then.
struct BoneCase
{
    float time;
    float worldX;
    float worldY;
};

class BoneInterpolationTest : public ::testing::TestWithParam<BoneCase>
{
};

TEST_P(BoneInterpolationTest, BonePositionFollowsItsKeysLinearly)
{
    auto data = skeleton_test::LoadHero();
    Skeleton skeleton(data);
    AnimationState state(data);
    state.SetAnimation(0, "move", false);
    state.Update(GetParam().time);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
    const engine::Bone* bone = skeleton.FindBone("damageBone");
    // Setup x 1; keys add 0 → 10 in x and 0 → -2 in y over 1 s, held after the end.
    EXPECT_NEAR(bone->WorldX(), GetParam().worldX, 1e-4);
    // At 0.25 s a quarter of the way is done: x is 1 + 2.5 = 3.5 and y is -0.5. At 3 s the end
    // values 11 and -2 still hold, as the track does not loop.
    EXPECT_NEAR(bone->WorldY(), GetParam().worldY, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Keys, BoneInterpolationTest,
                         ::testing::Values(BoneCase{0.25f, 3.5f, -0.5f}, BoneCase{0.5f, 6.0f, -1.0f},
                                           BoneCase{1.0f, 11.0f, -2.0f}, BoneCase{3.0f, 11.0f, -2.0f}));

TEST(SkeletonTest, LoopingTimelineWrapsAndSetupPoseResets)
{
    auto data = skeleton_test::LoadHero();
    Skeleton skeleton(data);
    AnimationState state(data);
    state.SetAnimation(0, "move", true);
    // The animation lasts 1 s, so 1.25 wraps to 0.25 and gives 3.5; without looping it would stay
    // at 11.
    state.Update(1.25f);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(skeleton.FindBone("damageBone")->WorldX(), 3.5f, 1e-4);

    skeleton.SetToSetupPose();
    // Resetting the pose changes local values, so the world positions are computed again before
    // the check.
    skeleton.UpdateWorldTransform();
    EXPECT_FLOAT_EQ(skeleton.FindBone("damageBone")->WorldX(), 1.0f);
}

// The mirror is applied to the whole skeleton: x changes sign for a bone and for the child of
// another bone, while y stays at 2.2.
TEST(SkeletonTest, NegativeScaleMirrorsWorldX)
{
    Skeleton skeleton(skeleton_test::LoadHero());
    skeleton.ScaleX = -1.0f;
    skeleton.UpdateWorldTransform();
    EXPECT_FLOAT_EQ(skeleton.FindBone("damageBone")->WorldX(), -1.0f);
    EXPECT_FLOAT_EQ(skeleton.FindBone("BloodAnchor")->WorldX(), -0.5f);
    EXPECT_FLOAT_EQ(skeleton.FindBone("BloodAnchor")->WorldY(), 2.2f);
}

TEST(SkeletonTest, LaterTracksPoseOverEarlierOnes)
{
    auto data = skeleton_test::LoadHero();
    Skeleton skeleton(data);
    AnimationState state(data);
    state.SetAnimation(0, "move", false);
    state.SetAnimation(1, "attack", false); // keys no bone: leaves the move pose alone
    state.Update(0.5f);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
    // Halfway through "move" x is 1 + 5 = 6; a second track that reset bones it does not key would
    // bring it back to 1.
    EXPECT_NEAR(skeleton.FindBone("damageBone")->WorldX(), 6.0f, 1e-4);
}

TEST(SkeletonTest, SlotsShowTheirSetupAttachments)
{
    Skeleton skeleton(skeleton_test::LoadHero());
    const engine::Slot* weapon = skeleton.FindSlot("weapon");
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(weapon->GetAttachment(), nullptr);
    EXPECT_EQ(weapon->GetAttachment()->Sprite(), "hero_sword");
    EXPECT_FLOAT_EQ(weapon->GetAttachment()->X(), 0.2f);
    // Compares addresses: the slot must point at this skeleton's own bone, not merely at one of
    // the same name.
    EXPECT_EQ(&weapon->GetBone(), skeleton.FindBone("body"));
    EXPECT_EQ(skeleton.FindSlot("fx")->GetAttachment(), nullptr);
    EXPECT_EQ(skeleton.FindSlotIndex("fx"), 2);
}

} // namespace

/*
 * Checks the numbers a skeleton ends up with, both in world space and on bones and slots after an
 * animation is applied. All tests share the small skeleton from ArmData, whose values are simple
 * enough to work out by hand. Bone timelines change the local values, and world positions are
 * brought up to date by UpdateWorldTransform, which the tests call after changing the skeleton's
 * scale. Tests that read only local rotation, scale or slot state skip that call.
 */
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using engine::Skeleton;

// An arm turned a quarter and stretched twice along its length, a hand one unit along it.
std::shared_ptr<engine::SkeletonData> ArmData()
{
    return engine::SkeletonJson::Read(R"({"bones": [{"name": "root"},
        {"name": "arm", "parent": "root", "x": 1, "rotation": 90, "scaleX": 2},
        {"name": "hand", "parent": "arm", "x": 1}],
      "slots": [{"name": "glove", "bone": "hand", "attachment": "glove", "color": "#FFFFFF80"}],
      "skins": {"default": {"glove": {"glove": {"sprite": "glove"}, "fist": {"sprite": "fist"}}},
                "gold": {"glove": {"glove": {"sprite": "gold_glove"}}}},
      "animations": [{"name": "swing", "duration": 1,
        "bones": [{"bone": "arm", "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": -90}],
                                  "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 0.5, "y": 3}]}],
        "slots": [{"slot": "glove", "color": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 1, "color": "#00000000"}],
                   "attachment": [{"time": 0.25, "name": null}, {"time": 0.5, "name": "fist"},
                                  {"time": 0.75, "name": "glove"}]}]}]})",
                                      "test:arm");
}

struct Point
{
    float x;
    float y;
};

// One value of the skeleton's own scale with the two world points expected from it.
struct PoseCase
{
    const char* name;
    float skeletonScaleX;
    Point hand;      // the hand bone's world position
    Point handPoint; // the hand's local (1, 0) in the skeleton's space
};

class ParentTransformTest : public ::testing::TestWithParam<PoseCase>
{
};

// Upright, the hand's local x of 1 is stretched to 2 by the arm, turned 90 degrees to (0, 2) and
// moved by the arm's (1, 0), giving (1, 2). A point one unit further along the hand is stretched
// and turned the same way, giving (1, 4). With a skeleton scale of -1 only x changes sign.
TEST_P(ParentTransformTest, ARotatedScaledParentCarriesItsChild)
{
    Skeleton skeleton(ArmData());
    skeleton.ScaleX = GetParam().skeletonScaleX;
    skeleton.UpdateWorldTransform();
    const engine::Bone& hand = *skeleton.FindBone("hand");
    EXPECT_NEAR(hand.WorldX(), GetParam().hand.x, 1e-5f);
    EXPECT_NEAR(hand.WorldY(), GetParam().hand.y, 1e-5f);
    float x = 0.0f;
    float y = 0.0f;
    hand.LocalToWorld(1.0f, 0.0f, x, y);
    EXPECT_NEAR(x, GetParam().handPoint.x, 1e-5f) << "the child turns and stretches with its parent";
    EXPECT_NEAR(y, GetParam().handPoint.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Poses, ParentTransformTest,
                         ::testing::Values(PoseCase{"Upright", 1.0f, {1.0f, 2.0f}, {1.0f, 4.0f}},
                                           PoseCase{"Mirrored", -1.0f, {-1.0f, 2.0f}, {-1.0f, 4.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The arm's scale makes the determinant 2 * 1 = 2 upright, and the skeleton's scale of -1 turns it
// into -2. The sign is tested because position alone would not show that pictures are flipped too.
TEST(SkeletonPoseTest, MirroringFlipsTheWorldMatrix)
{
    Skeleton skeleton(ArmData());
    skeleton.ScaleX = -1.0f;
    skeleton.UpdateWorldTransform();
    const engine::Bone& hand = *skeleton.FindBone("hand");
    // A mirrored bone's matrix has a negative determinant: pictures on it come out flipped.
    EXPECT_LT(hand.A() * hand.D() - hand.B() * hand.C(), 0.0f);
}

// The local pose expected at one time of "swing".
struct TimelineCase
{
    float time;
    float rotation;
    float scaleX;
    float scaleY;
    float alpha;
    const char* sprite; // "" when the slot shows nothing
};

class SlotAndBoneTimelineTest : public ::testing::TestWithParam<TimelineCase>
{
};

TEST_P(SlotAndBoneTimelineTest, PosesBonesAndSlotsAtATime)
{
    Skeleton skeleton(ArmData());
    const engine::Animation* swing = skeleton.Data().FindAnimation("swing");
    ASSERT_NE(swing, nullptr);
    // Walked up to the time, as a playing track would be.
    for (float t = 0.0f; t < GetParam().time; t += 0.125f)
        swing->Apply(skeleton, t);
    // The loop stops short of the wanted time, and for time 0 it does not run at all, so this call
    // sets the pose that is checked. The earlier calls must leave no trace: the result is setup
    // combined with the key, not added to the previous pose.
    swing->Apply(skeleton, GetParam().time);
    const engine::Bone& arm = *skeleton.FindBone("arm");
    EXPECT_NEAR(arm.Rotation, GetParam().rotation, 1e-4f) << "setup 90 plus the key";
    EXPECT_NEAR(arm.ScaleX, GetParam().scaleX, 1e-4f) << "setup 2 times the key";
    EXPECT_NEAR(arm.ScaleY, GetParam().scaleY, 1e-4f);
    const engine::Slot& glove = *skeleton.FindSlot("glove");
    EXPECT_NEAR(glove.Color.a, GetParam().alpha, 1e-4f);
    const std::string shown = glove.GetAttachment() ? glove.GetAttachment()->Sprite() : "";
    EXPECT_EQ(shown, GetParam().sprite);
}

// At 0.25 the rotate key is -22.5, so 90 - 22.5 = 67.5; the scale keys are 0.875 and 1.5, giving 2
// * 0.875 = 1.75 and 1 * 1.5 = 1.5. Alpha is the key's 0.75 alone, without the setup alpha.
// Attachments switch at their key and hold until the next. At 2.0, past the end, the last keys
// stay in force.
INSTANTIATE_TEST_SUITE_P(Times, SlotAndBoneTimelineTest,
                         ::testing::Values(TimelineCase{0.0f, 90.0f, 2.0f, 1.0f, 1.0f, "glove"},
                                           TimelineCase{0.25f, 67.5f, 1.75f, 1.5f, 0.75f, ""},
                                           TimelineCase{0.5f, 45.0f, 1.5f, 2.0f, 0.5f, "fist"},
                                           TimelineCase{0.8f, 18.0f, 1.2f, 2.6f, 0.2f, "glove"},
                                           TimelineCase{2.0f, 0.0f, 1.0f, 3.0f, 0.0f, "glove"}));

// An attachment key stores a name, which is looked up in the worn skin when the key applies: at
// 0.8 "glove" gives the gold picture. Returning to the setup pose then undoes the timeline's alpha
// of 0.2 and rotation of 18.
TEST(SkeletonPoseTest, SetupPoseBringsBackTheSlotColourAndAnAttachmentKeyWearsTheSkin)
{
    Skeleton skeleton(ArmData());
    ASSERT_TRUE(skeleton.SetSkinByName("gold"));
    const engine::Animation* swing = skeleton.Data().FindAnimation("swing");
    swing->Apply(skeleton, 0.25f);
    EXPECT_EQ(skeleton.FindSlot("glove")->GetAttachment(), nullptr);
    swing->Apply(skeleton, 0.8f);
    ASSERT_NE(skeleton.FindSlot("glove")->GetAttachment(), nullptr);
    EXPECT_EQ(skeleton.FindSlot("glove")->GetAttachment()->Sprite(), "gold_glove") << "the worn skin's part";

    skeleton.SetToSetupPose();
    EXPECT_NEAR(skeleton.FindSlot("glove")->Color.a, 128.0f / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->Rotation, 90.0f);
}

TEST(SkeletonPoseTest, AnAttachmentTimelineDoesNothingBeforeItsFirstKey)
{
    Skeleton skeleton(ArmData());
    // Emptied first, because the setup glove would look the same whether or not the timeline had
    // put it there.
    skeleton.FindSlot("glove")->SetAttachment(nullptr);
    skeleton.Data().FindAnimation("swing")->Apply(skeleton, 0.1f);
    EXPECT_EQ(skeleton.FindSlot("glove")->GetAttachment(), nullptr);
}

} // namespace

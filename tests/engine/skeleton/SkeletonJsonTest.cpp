/*
 * Feeds JSON text to the skeleton reader and checks the SkeletonData it returns along with the
 * errors it logs. The tests fall into three groups: well-formed input with its fields and
 * defaults, input that yields no skeleton at all, and input where one faulty entry is reported
 * while the skeleton is still returned. The last two groups are tables of cases run through one
 * test body each. A LogCapture is created before the read whenever a test looks at the log, so
 * that it sees what the reader reports.
 */
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"

#include "SkeletonFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

using engine::SkeletonJson;

// Checks the shared hero fixture from end to end. Other tests rely on the same names and values,
// such as the "gold" skin, the "move" animation and the "BloodAnchor" bone, so a change to the
// fixture shows up here first.
TEST(SkeletonJsonTest, ReadsEveryPartOfTheFormat)
{
    testing_support::LogCapture log;
    auto data = skeleton_test::LoadHero();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(log.ErrorCount(), 0u);
    EXPECT_EQ(data->Name(), "Hero/1001");
    EXPECT_FLOAT_EQ(data->Width, 1.5f);
    EXPECT_FLOAT_EQ(data->Height, 2.5f);
    ASSERT_EQ(data->Bones().size(), 4u);
    // The parent is kept as an index into the bone list, so it is compared with the index of
    // "body" and not with a name.
    EXPECT_EQ(data->FindBone("BloodAnchor")->ParentIndex(), data->FindBoneIndex("body"));
    EXPECT_EQ(data->Slots().size(), 3u);
    EXPECT_EQ(data->FindSlot("weapon")->AttachmentName(), "sword");
    EXPECT_EQ(data->Skins().size(), 2u);
    EXPECT_EQ(data->DefaultSkin()->Name(), "default");
    EXPECT_NE(data->FindSkin("gold"), nullptr);
    EXPECT_EQ(data->FindEvent("hit")->Int, 7);
    EXPECT_EQ(data->FindEvent("hit")->String, "slash");
    const engine::Animation* attack = data->FindAnimation("attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->Duration(), 1.0f);
    ASSERT_EQ(attack->Events().size(), 1u);
    EXPECT_FLOAT_EQ(attack->Events()[0].Time, 0.4f);
    EXPECT_EQ(data->FindAnimation("move")->BoneTimelines().size(), 1u);
    EXPECT_EQ(data->FindAnimation("dance"), nullptr);
}

// Covers the fields a textured skeleton adds: the atlas address, bone rotation and scale, slot
// colours, attachment rotation, and the rotate, scale, colour and attachment keys.
TEST(SkeletonJsonTest, ReadsTheTexturedFields)
{
    testing_support::LogCapture log;
    auto data = SkeletonJson::Read(R"({"atlas": "Figures/Hero",
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "rotation": 30, "scaleX": 2, "scaleY": -1}],
        "slots": [{"name": "arm", "bone": "arm", "attachment": "fist", "color": "#FF000080"},
                  {"name": "plain", "bone": "root"}],
        "skins": {"default": {"arm": {"fist": {"sprite": "hero_fist", "rotation": 90}}}},
        "animations": [{"name": "swing",
          "bones": [{"bone": "arm", "rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 45}],
                                    "scale": [{"time": 0.8, "x": 2, "y": 3}]}],
          "slots": [{"slot": "arm", "color": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 1, "color": "#FFFFFF00"}],
                     "attachment": [{"time": 0.2, "name": null}, {"time": 1.2, "name": "fist"}]}]}]})",
                                   "Hero/7");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(log.ErrorCount(), 0u);
    EXPECT_EQ(data->AtlasAddress, "Figures/Hero");
    const engine::BoneData* arm = data->FindBone("arm");
    EXPECT_FLOAT_EQ(arm->Rotation(), 30.0f);
    EXPECT_FLOAT_EQ(arm->ScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(arm->ScaleY(), -1.0f);
    EXPECT_FLOAT_EQ(data->FindBone("root")->ScaleX(), 1.0f) << "scales default to 1";
    // Colours are written as #RRGGBBAA: FF gives red 1 and the last pair, 80, is 128 of 255, so
    // alpha is about 0.502.
    EXPECT_EQ(data->FindSlot("arm")->Color(), engine::Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(data->FindSlot("plain")->Color(), engine::Color::White());
    // Attachments are looked up by slot index and name; "arm" is the first slot, so its index is
    // 0.
    EXPECT_FLOAT_EQ(data->DefaultSkin()->GetAttachment(0, "fist")->Rotation(), 90.0f);

    const engine::Animation* swing = data->FindAnimation("swing");
    ASSERT_NE(swing, nullptr);
    // No duration is given, so the latest key sets it: rotate ends at 0.5, scale at 0.8, colour at
    // 1 and attachment at 1.2, which wins.
    EXPECT_FLOAT_EQ(swing->Duration(), 1.2f) << "slot keys count towards the length";
    ASSERT_EQ(swing->BoneTimelines().size(), 1u);
    const auto& bone = swing->BoneTimelines()[0];
    // Keys is filled from "keys", which this timeline does not have; rotate and scale keys live in
    // lists of their own.
    EXPECT_TRUE(bone.Keys.empty());
    ASSERT_EQ(bone.Rotate.size(), 2u);
    EXPECT_FLOAT_EQ(bone.Rotate[1].Angle, 45.0f);
    ASSERT_EQ(bone.Scale.size(), 1u);
    EXPECT_FLOAT_EQ(bone.Scale[0].Y, 3.0f);
    ASSERT_EQ(swing->SlotTimelines().size(), 1u);
    const auto& slot = swing->SlotTimelines()[0];
    ASSERT_EQ(slot.Colors.size(), 2u);
    EXPECT_FLOAT_EQ(slot.Colors[1].Color.a, 0.0f);
    ASSERT_EQ(slot.Attachments.size(), 2u);
    // A JSON null becomes an empty name, so the key is kept in the list as an order to show
    // nothing.
    EXPECT_EQ(slot.Attachments[0].Name, "") << "null hides the part";
    EXPECT_EQ(slot.Attachments[1].Name, "fist");
}

// Without a "name" in the JSON, the skeleton is called after the place passed as the second
// argument. An empty attachment object takes its picture from its own key, here "a", and gets a
// width of 1.
TEST(SkeletonJsonTest, TheNameDefaultsToThePlaceAndAttachmentsToTheirName)
{
    auto data = SkeletonJson::Read(
        R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"a"}],
                                      "skins":{"default":{"s":{"a":{}}}}})",
        "Effect/7/7");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Name(), "Effect/7/7");
    auto attachment = data->DefaultSkin()->GetAttachment(0, "a");
    ASSERT_NE(attachment, nullptr);
    EXPECT_EQ(attachment->Sprite(), "a");
    EXPECT_FLOAT_EQ(attachment->Width(), 1.0f);
}

// Animation "a" has no duration: its event is at 0.7 and its last bone key at 1.2, so it lasts
// 1.2. Animation "b" states 0.5 but has an event at 0.9; the event is kept, moved to 0.5, and an
// error is logged.
TEST(SkeletonJsonTest, DurationDefaultsToTheLastKeyAndLateEventsAreClamped)
{
    testing_support::LogCapture log;
    auto data = SkeletonJson::Read(R"({"bones":[{"name":"root"}],"events":[{"name":"hit"}],
        "animations":[
          {"name":"a","events":[{"name":"hit","time":0.7}],"bones":[{"bone":"root","keys":[{"time":1.2,"x":1}]}]},
          {"name":"b","duration":0.5,"events":[{"name":"hit","time":0.9}]}]})",
                                   "t");
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->FindAnimation("a")->Duration(), 1.2f);
    EXPECT_FLOAT_EQ(data->FindAnimation("b")->Events()[0].Time, 0.5f);
    EXPECT_TRUE(log.HasError("after the end"));
}

// One input that must give no skeleton at all.
struct FatalCase
{
    // Becomes the end of the test's name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    const char* json;
    // Text that has to appear in the log, next to the place name that the test checks separately.
    const char* error;
};

class SkeletonJsonFatalTest : public ::testing::TestWithParam<FatalCase>
{
};

// Failure is reported in two ways: the caller gets a null pointer, and the log names both the
// place and the reason.
TEST_P(SkeletonJsonFatalTest, UnreadableFilesFailWithALoggedError)
{
    testing_support::LogCapture log;
    EXPECT_EQ(SkeletonJson::Read(GetParam().json, "Hero/bad"), nullptr);
    EXPECT_TRUE(log.HasError("Hero/bad")) << "the place is named";
    EXPECT_TRUE(log.HasError(GetParam().error));
}

// OnlyBadBones is the least obvious case: one bone has no name and the other entry is a number, so
// both are unusable and the file ends up like one with no bones at all. BonesNotArray differs from
// NoBones in that the field exists but has the wrong shape, and it gets its own message.
INSTANTIATE_TEST_SUITE_P(
    Files, SkeletonJsonFatalTest,
    ::testing::Values(FatalCase{"NotJson", "{ bones: ", "not valid JSON"},
                      FatalCase{"NotObject", "[1, 2]", "not a JSON object"},
                      FatalCase{"NoBones", R"({"slots": []})", "no bones"},
                      FatalCase{"BonesNotArray", R"({"bones": {"root": {}}})", "not an array"},
                      FatalCase{"OnlyBadBones", R"({"bones": [{"parent": "x"}, 3]})", "no bones"}),
    [](const auto& info) { return std::string(info.param.name); });

// One input with a single fault that must not cost the rest of the skeleton.
struct SkipCase
{
    const char* name;
    const char* json; // a skeleton with a root bone, a slot "s" on it and an event "hit", plus this
    const char* error;
};

class SkeletonJsonSkipTest : public ::testing::TestWithParam<SkipCase>
{
};

// Each case must still give a skeleton with its root bone, and the fault must be logged. What
// became of the faulty entry itself is not looked at.
TEST_P(SkeletonJsonSkipTest, AFaultyEntryIsLoggedAndSkipped)
{
    // The prefix leaves the bones array open after "root". A fragment therefore starts either with
    // a comma, to add a bone, or with "]", to close the array and go on with other sections.
    // TwiceBone becomes {"bones":[{"name":"root"},{"name":"root"}]}. Slots and events are there
    // only if the fragment brings them.
    const std::string json = std::string(R"({"bones":[{"name":"root"})") + GetParam().json + "}";
    testing_support::LogCapture log;
    auto data = SkeletonJson::Read(json, "Monster/9");
    ASSERT_NE(data, nullptr) << "the rest of the file is kept";
    EXPECT_TRUE(log.HasError(GetParam().error)) << log.Errors().size();
    EXPECT_NE(data->FindBone("root"), nullptr);
}

// The cases show what the reader insists on. A parent has to stand before its child in the list,
// so "a" may not name "b" when "b" follows it. Names may not repeat among bones or among
// animations. Slots, skins and timelines may refer only to things that exist. An integer field
// refuses 1.5, and a colour refuses both "red" and the too short "#12".
INSTANTIATE_TEST_SUITE_P(
    Entries, SkeletonJsonSkipTest,
    ::testing::Values(
        SkipCase{"LaterParent", R"(,{"name":"a","parent":"b"},{"name":"b"}])", "not an earlier bone"},
        SkipCase{"TwiceBone", R"(,{"name":"root"}])", "defined twice"},
        SkipCase{"BadNumber", R"(,{"name":"a","x":"far"}])", "not a number"},
        SkipCase{"SlotWithoutBone", R"(],"slots":[{"name":"s","bone":"nope"}])", "does not exist"},
        SkipCase{"SkinOfMissingSlot", R"(],"skins":{"default":{"nope":{"a":{}}}})", "no such slot"},
        SkipCase{"SetupAttachmentMissing", R"(],"slots":[{"name":"s","bone":"root","attachment":"gone"}])",
                 "is in no skin"},
        SkipCase{"UndefinedEvent", R"(],"animations":[{"name":"a","events":[{"name":"boom","time":0}]}])",
                 "not defined"},
        SkipCase{"TimelineOfMissingBone",
                 R"(],"animations":[{"name":"a","bones":[{"bone":"x","keys":[{"time":0}]}]}])",
                 "needs an existing bone"},
        SkipCase{"TwiceAnimation", R"(],"animations":[{"name":"a"},{"name":"a"}])", "defined twice"},
        SkipCase{"NegativeDuration", R"(],"animations":[{"name":"a","duration":-1}])", "negative duration"},
        SkipCase{"EventIntNotInteger", R"(],"events":[{"name":"hit","int":1.5}])", "not an integer"},
        SkipCase{"BoneRotationNotNumber", R"(,{"name":"a","rotation":"left"}])",
                 "\"rotation\" is not a number"},
        SkipCase{"SlotColourNotColour", R"(],"slots":[{"name":"s","bone":"root","color":"red"}])",
                 "\"color\" is not a colour"},
        SkipCase{"AtlasNotText", R"(],"atlas":7)", "\"atlas\" is not a text"},
        SkipCase{"RotateKeysNotArray",
                 R"(],"animations":[{"name":"a","bones":[{"bone":"root","rotate":{"time":0}}]}])",
                 "\"rotate\" is not an array"},
        SkipCase{"ScaleKeyNotObject",
                 R"(],"animations":[{"name":"a","bones":[{"bone":"root","scale":[3]}]}])",
                 "a key of \"scale\" is not an object"},
        SkipCase{"TimelineOfMissingSlot",
                 R"(],"animations":[{"name":"a","slots":[{"slot":"x","color":[{"time":0}]}]}])",
                 "needs an existing slot"},
        SkipCase{"SlotKeyColourNotColour",
                 R"(],"slots":[{"name":"s","bone":"root"}],"animations":[{"name":"a","slots":[{"slot":"s",
                     "color":[{"time":0,"color":"#12"}]}]}])",
                 "\"color\" is not a colour"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

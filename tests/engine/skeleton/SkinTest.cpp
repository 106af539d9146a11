/*
 * Checks how skins store attachments, how a skeleton picks pictures from them, and how a new
 * outfit is put together. A skin maps a slot index and a name to an attachment. A skeleton looks
 * in the worn skin first and then in the default skin of its data. The tests build skins directly
 * or start from the hero fixture, and read the result as the sprite name shown on a slot.
 */
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

#include "SkeletonFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using engine::Attachment;
using engine::Skeleton;
using engine::Skin;

// Gives a different text for an empty slot and for a slot that does not exist, so a mistyped slot
// name cannot pass as a hidden part.
std::string SpriteOn(const Skeleton& skeleton, const char* slot)
{
    for (const auto& s : skeleton.Slots())
        if (s.Data().Name() == slot) return s.GetAttachment() ? s.GetAttachment()->Sprite() : "(none)";
    return "(no slot)";
}

// The key is slot plus name: three calls leave two entries because the second "body" replaces the
// first. Adding b replaces "sword" and adds "hat", which makes three.
TEST(SkinTest, SetAttachmentReplacesAndAddSkinLetsTheOtherWin)
{
    Skin a("a");
    a.SetAttachment(0, "body", std::make_shared<Attachment>("body", "a_body", 1, 1));
    a.SetAttachment(1, "sword", std::make_shared<Attachment>("sword", "a_sword", 1, 1));
    a.SetAttachment(0, "body", std::make_shared<Attachment>("body", "a_body2", 1, 1));
    EXPECT_EQ(a.Attachments().size(), 2u);
    EXPECT_EQ(a.GetAttachment(0, "body")->Sprite(), "a_body2");
    EXPECT_EQ(a.GetAttachment(1, "body"), nullptr) << "attachments are per slot";

    Skin b("b");
    b.SetAttachment(1, "sword", std::make_shared<Attachment>("sword", "b_sword", 1, 1));
    b.SetAttachment(2, "hat", std::make_shared<Attachment>("hat", "b_hat", 1, 1));
    a.AddSkin(b);
    EXPECT_EQ(a.Attachments().size(), 3u);
    EXPECT_EQ(a.GetAttachment(1, "sword")->Sprite(), "b_sword");
    // Adding a skin to itself must neither duplicate entries nor upset the list it is reading
    // from.
    a.AddSkin(a);
    EXPECT_EQ(a.Attachments().size(), 3u);

    EXPECT_TRUE(a.RemoveAttachment(2, "hat"));
    // The return value tells whether something was removed, so the second call gives false.
    EXPECT_FALSE(a.RemoveAttachment(2, "hat"));
    a.Clear();
    EXPECT_TRUE(a.Attachments().empty());
}

// A negative slot index and a null attachment are each refused with one error, and the skin stays
// empty.
TEST(SkinTest, BadAttachmentsAreRefusedWithALog)
{
    testing_support::LogCapture log;
    Skin skin("newSkin");
    skin.SetAttachment(-1, "body", std::make_shared<Attachment>("body", "x", 1, 1));
    skin.SetAttachment(0, "body", nullptr);
    EXPECT_TRUE(skin.Attachments().empty());
    EXPECT_EQ(log.ErrorCount(), 2u);
    EXPECT_TRUE(log.HasError("newSkin"));
}

// Only the sprite changes. The name stays, so slots and animation keys that ask for "sword" still
// find the clone, and the original is not modified.
TEST(SkinTest, RemappedCloneKeepsTheRegionAndChangesThePicture)
{
    const Attachment original("sword", "hero_sword", 0.4f, 1.0f, 0.2f, 0.1f);
    auto clone = original.GetRemappedClone("sword_ice");
    EXPECT_EQ(clone->Name(), "sword");
    EXPECT_EQ(clone->Sprite(), "sword_ice");
    EXPECT_FLOAT_EQ(clone->Width(), 0.4f);
    EXPECT_FLOAT_EQ(clone->Height(), 1.0f);
    EXPECT_FLOAT_EQ(clone->X(), 0.2f);
    EXPECT_FLOAT_EQ(clone->Y(), 0.1f);
    EXPECT_EQ(original.Sprite(), "hero_sword");
}

// Putting on a skin changes the shown pictures at once, with no separate reset of the slots. A
// null skin means the default alone. An unknown name returns false, logs an error and leaves the
// worn skin as it was, here none.
TEST(SkinTest, SettingASkinSwapsWhatItHasAndFallsBackToTheDefault)
{
    Skeleton skeleton(skeleton_test::LoadHero());
    EXPECT_TRUE(skeleton.SetSkinByName("gold"));
    EXPECT_EQ(SpriteOn(skeleton, "weapon"), "hero_sword_gold");
    EXPECT_EQ(SpriteOn(skeleton, "body"), "hero_body") << "the gold skin has no body: the default one stays";
    EXPECT_EQ(skeleton.GetSkin()->Name(), "gold");

    skeleton.SetSkin(nullptr);
    EXPECT_EQ(SpriteOn(skeleton, "weapon"), "hero_sword");

    testing_support::LogCapture log;
    EXPECT_FALSE(skeleton.SetSkinByName("silver"));
    EXPECT_TRUE(log.HasError("silver"));
    EXPECT_EQ(skeleton.GetSkin(), nullptr);
}

TEST(SkinTest, SetAttachmentBySlotAndName)
{
    Skeleton skeleton(skeleton_test::LoadHero());
    // An empty name is a valid request to show nothing, so it succeeds, unlike an unknown name.
    EXPECT_TRUE(skeleton.SetAttachment("weapon", ""));
    EXPECT_EQ(SpriteOn(skeleton, "weapon"), "(none)");
    EXPECT_TRUE(skeleton.SetAttachment("weapon", "sword"));
    EXPECT_EQ(SpriteOn(skeleton, "weapon"), "hero_sword");

    testing_support::LogCapture log;
    EXPECT_FALSE(skeleton.SetAttachment("weapon", "axe"));
    EXPECT_FALSE(skeleton.SetAttachment("cape", "sword"));
    EXPECT_EQ(log.ErrorCount(), 2u);
    EXPECT_EQ(SpriteOn(skeleton, "weapon"), "hero_sword") << "a refused change leaves the slot as it was";

    EXPECT_EQ(skeleton.GetAttachment("weapon", "sword")->Sprite(), "hero_sword");
    // Asking for an attachment on an unknown slot gives null.
    EXPECT_EQ(skeleton.GetAttachment("cape", "sword"), nullptr);
}

TEST(SkinTest, DressUpAndRepackShowTheNewPicturesAndKeepTheRest)
{
    // The steps the game's dress-up takes: clone default attachments onto new pictures into a
    // work skin, wear it, then collect default + work skin and wear the repacked result.
    auto data = skeleton_test::LoadHero();
    Skeleton skeleton(data);
    auto newSkin = std::make_shared<Skin>("newSkin");
    const struct
    {
        const char* toName;
        const char* sprite;
    } dress[] = {{"sword", "sword_ice"}, {"cape", "cape_red"}};
    // The default skin has no "cape" on the weapon slot, so that entry is skipped and the work
    // skin ends up with one attachment.
    for (const auto& entry : dress)
    {
        const int slot = skeleton.FindSlotIndex("weapon");
        auto original = data->DefaultSkin()->GetAttachment(slot, entry.toName);
        if (!original) continue; // no such attachment in the default skin: skipped
        // Stored under the old name with the new picture, so the slot's setup attachment "sword"
        // resolves to the clone.
        newSkin->SetAttachment(slot, entry.toName, original->GetRemappedClone(entry.sprite));
    }
    EXPECT_EQ(newSkin->Attachments().size(), 1u);
    skeleton.SetSkin(newSkin);
    // Shows each slot's setup attachment again, now looked up through the new skin.
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(SpriteOn(skeleton, "weapon"), "sword_ice");

    Skin collected("Collected skin");
    collected.AddSkin(*data->DefaultSkin());
    // Added after the default skin because the later one wins; the other way round, "hero_sword"
    // would replace "sword_ice".
    collected.AddSkin(*newSkin);
    auto repacked = collected.GetRepackedSkin("Repacked skin");
    // Cleared before the repacked skin is used, which shows that the result does not depend on the
    // collected one.
    collected.Clear();
    EXPECT_EQ(repacked->Name(), "Repacked skin");
    // One entry for "body" and one for "sword", which both skins had.
    EXPECT_EQ(repacked->Attachments().size(), 2u);
    skeleton.SetSkin(repacked);
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(SpriteOn(skeleton, "weapon"), "sword_ice");
    EXPECT_EQ(SpriteOn(skeleton, "body"), "hero_body");
    EXPECT_EQ(data->DefaultSkin()->GetAttachment(skeleton.FindSlotIndex("weapon"), "sword")->Sprite(),
              "hero_sword")
        << "the shared data is untouched";
}

} // namespace

#pragma once

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Slot.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine
{

class Attachment;
class SkeletonData;
class Skin;

// One posed instance of skeleton data: its bones, its slots and the skin it wears.
class Skeleton
{
public:
    // The data must not be null.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *m_Data; }
    const std::shared_ptr<const SkeletonData>& SharedData() const { return m_Data; }

    std::vector<Bone>& Bones() { return m_Bones; }
    const std::vector<Bone>& Bones() const { return m_Bones; }
    std::vector<Slot>& Slots() { return m_Slots; }
    const std::vector<Slot>& Slots() const { return m_Slots; }

    // None when there is no such bone or slot.
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);
    int FindSlotIndex(std::string_view name) const;

    // The skin worn on top of the data's default skin; none wears the default skin alone.
    const std::shared_ptr<const Skin>& GetSkin() const { return m_Skin; }
    // Every slot then shows the new skin's attachment of the name it shows now (or of its setup
    // name when it shows nothing), where the skin has one.
    void SetSkin(std::shared_ptr<const Skin> skin);
    // A skin of the data by name; false (logged) when the data has none of that name.
    bool SetSkinByName(std::string_view name);

    // From the skin, then from the data's default skin; none when neither has it.
    std::shared_ptr<const Attachment> GetAttachment(int slotIndex, std::string_view name) const;
    std::shared_ptr<const Attachment> GetAttachment(std::string_view slotName, std::string_view name) const;
    // Shows an attachment on a slot by name (empty name shows nothing); false (logged) when the
    // slot or the attachment does not exist.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

    // Mirroring: a negative ScaleX flips the figure (and its bones' world x) horizontally.
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;

private:
    std::shared_ptr<const SkeletonData> m_Data;
    std::vector<Bone> m_Bones;
    std::vector<Slot> m_Slots;
    std::shared_ptr<const Skin> m_Skin;
};

} // namespace engine

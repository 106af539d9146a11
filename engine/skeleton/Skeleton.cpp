/*
 * Builds the posed bones and slots from shared data and picks what each slot shows. Bones and
 * slots are created in the order of their definitions, so a name is looked up in the data and the
 * resulting index is used on the vectors here. Attachment lookups try the worn skin first and then
 * the default one. Changes to local transforms or to ScaleX and ScaleY reach the world values only
 * when UpdateWorldTransform runs; the setup pose methods here do not call it themselves.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/core/Log.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"

#include <string>

namespace engine
{

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data))
{
    // Reserved up front: bones point at their parents and slots at their bones.
    m_Bones.reserve(m_Data->Bones().size());
    // A parent index refers to a bone already added by an earlier turn of this loop, which is why
    // the data must list parents first. Index 0 is a valid parent; only a negative index makes a
    // root.
    for (const BoneData& bone : m_Data->Bones())
    {
        Bone* parent =
            bone.ParentIndex() >= 0 ? &m_Bones[static_cast<std::size_t>(bone.ParentIndex())] : nullptr;
        m_Bones.emplace_back(bone, parent);
    }
    m_Slots.reserve(m_Data->Slots().size());
    for (const SlotData& slot : m_Data->Slots())
        m_Slots.emplace_back(slot, m_Bones[static_cast<std::size_t>(slot.BoneIndex())], *this);
    SetSlotsToSetupPose();
    // Gives the bones valid world positions before the first animation update.
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name)
{
    const int index = m_Data->FindBoneIndex(name);
    return index >= 0 ? &m_Bones[static_cast<std::size_t>(index)] : nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name)
{
    const int index = m_Data->FindSlotIndex(name);
    return index >= 0 ? &m_Slots[static_cast<std::size_t>(index)] : nullptr;
}

int Skeleton::FindSlotIndex(std::string_view name) const
{
    return m_Data->FindSlotIndex(name);
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> skin)
{
    // Stored before the loop because GetAttachment below looks in m_Skin.
    m_Skin = std::move(skin);
    for (Slot& slot : m_Slots)
    {
        const auto& current = slot.GetAttachment();
        const std::string& name = current ? current->Name() : slot.Data().AttachmentName();
        if (name.empty()) continue;
        // The lookup falls back to the default skin, so a slot showing "sword" gets the default
        // "sword" when the new skin lacks it. When neither skin has the name, the slot keeps what
        // it shows.
        if (auto attachment = GetAttachment(slot.Data().Index(), name))
            slot.SetAttachment(std::move(attachment));
    }
}

bool Skeleton::SetSkinByName(std::string_view name)
{
    auto skin = m_Data->FindSkin(name);
    if (!skin)
    {
        Log::Error("Skeleton.SetSkin: skeleton \"" + m_Data->Name() + "\" has no skin \"" +
                   std::string(name) + "\"");
        return false;
    }
    SetSkin(std::move(skin));
    return true;
}

std::shared_ptr<const Attachment> Skeleton::GetAttachment(int slotIndex, std::string_view name) const
{
    if (m_Skin)
        if (auto attachment = m_Skin->GetAttachment(slotIndex, name)) return attachment;
    return m_Data->DefaultSkin()->GetAttachment(slotIndex, name);
}

std::shared_ptr<const Attachment> Skeleton::GetAttachment(std::string_view slotName,
                                                          std::string_view name) const
{
    const int index = m_Data->FindSlotIndex(slotName);
    // An unknown slot gives null without a log entry; SetAttachment looks the slot up first so it
    // can report the two failures separately.
    return index >= 0 ? GetAttachment(index, name) : nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName)
{
    Slot* slot = FindSlot(slotName);
    if (!slot)
    {
        Log::Error("Skeleton.SetAttachment: skeleton \"" + m_Data->Name() + "\" has no slot \"" +
                   std::string(slotName) + "\"");
        return false;
    }
    if (attachmentName.empty())
    {
        // Handled before the lookup, as an empty name is a request to hide and not a missing
        // attachment.
        slot->SetAttachment(nullptr);
        return true;
    }
    auto attachment = GetAttachment(slot->Data().Index(), attachmentName);
    if (!attachment)
    {
        Log::Error("Skeleton.SetAttachment: skeleton \"" + m_Data->Name() + "\" has no attachment \"" +
                   std::string(attachmentName) + "\" for slot \"" + std::string(slotName) + "\"");
        return false;
    }
    slot->SetAttachment(std::move(attachment));
    return true;
}

void Skeleton::SetToSetupPose()
{
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose()
{
    for (Bone& bone : m_Bones)
        bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose()
{
    for (Slot& slot : m_Slots)
        slot.SetToSetupPose();
}

void Skeleton::UpdateWorldTransform()
{
    // Parents come before their children in the data, so one pass suffices.
    for (Bone& bone : m_Bones)
        bone.UpdateWorldTransform(ScaleX, ScaleY);
}

} // namespace engine

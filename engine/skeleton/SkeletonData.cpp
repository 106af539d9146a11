/*
 * Finds the parts of a loaded skeleton by name and turns file bytes into that data. The searches
 * are linear and compare names exactly, returning the first match, or null or -1 when there is
 * none. Load hands the bytes to SkeletonJson, which fills the containers.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/Skin.h"

#include <string_view>

namespace engine
{

const BoneData* SkeletonData::FindBone(std::string_view name) const
{
    const int index = FindBoneIndex(name);
    return index >= 0 ? &m_Bones[static_cast<std::size_t>(index)] : nullptr;
}

int SkeletonData::FindBoneIndex(std::string_view name) const
{
    // The stored index is also the position in m_Bones, because the reader numbers each bone with
    // the list's size as it is added; FindBone relies on this.
    for (const BoneData& bone : m_Bones)
        if (bone.Name() == name) return bone.Index();
    return -1;
}

const SlotData* SkeletonData::FindSlot(std::string_view name) const
{
    const int index = FindSlotIndex(name);
    return index >= 0 ? &m_Slots[static_cast<std::size_t>(index)] : nullptr;
}

int SkeletonData::FindSlotIndex(std::string_view name) const
{
    for (const SlotData& slot : m_Slots)
        if (slot.Name() == name) return slot.Index();
    return -1;
}

std::shared_ptr<const Skin> SkeletonData::FindSkin(std::string_view name) const
{
    for (const auto& skin : m_Skins)
        if (skin->Name() == name) return skin;
    return nullptr;
}

const EventData* SkeletonData::FindEvent(std::string_view name) const
{
    for (const auto& event : m_Events)
        if (event->Name() == name) return event.get();
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const
{
    for (const auto& animation : m_Animations)
        if (animation->Name() == name) return animation.get();
    return nullptr;
}

std::shared_ptr<Asset> SkeletonData::Load(const AssetLoadContext& context)
{
    // A view over the loaded bytes, not a copy, so the context must outlive the parse. The address
    // only serves as the place named in messages and as a fallback name.
    const std::string_view text(reinterpret_cast<const char*>(context.bytes.data()), context.bytes.size());
    return SkeletonJson::Read(text, context.address);
}

} // namespace engine

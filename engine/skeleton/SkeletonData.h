#pragma once

#include "engine/content/Asset.h"
#include "engine/content/AssetLoadContext.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/EventData.h"
#include "engine/skeleton/SlotData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Skin;

// Everything one skeleton file describes (catalog type "Skeleton"), shared by every skeleton
// made from it. Built by SkeletonJson; the containers are filled once and never resized
// afterwards, so pointers into them stay valid for the data's life.
class SkeletonData : public Asset
{
public:
    explicit SkeletonData(std::string name) : m_Name(std::move(name)) {}
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    const std::string& Name() const { return m_Name; }
    // Size of the figure's box in world units (for placing touch areas around it).
    float Width = 0.0f;
    float Height = 0.0f;
    // The address of the atlas (an "Atlas" asset, one sheet) whose sprites the attachments
    // name; empty for the shared parts atlas.
    std::string AtlasAddress;

    const std::vector<BoneData>& Bones() const { return m_Bones; }
    const std::vector<SlotData>& Slots() const { return m_Slots; }
    const std::vector<std::shared_ptr<const Skin>>& Skins() const { return m_Skins; }
    const std::vector<std::unique_ptr<EventData>>& Events() const { return m_Events; }
    const std::vector<std::unique_ptr<Animation>>& Animations() const { return m_Animations; }

    // The skin named "default" (always present; empty when the file has none).
    const std::shared_ptr<const Skin>& DefaultSkin() const { return m_DefaultSkin; }

    const BoneData* FindBone(std::string_view name) const;
    int FindBoneIndex(std::string_view name) const;
    const SlotData* FindSlot(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const;
    std::shared_ptr<const Skin> FindSkin(std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;

    // The "Skeleton" loader of the content system: the file is our JSON skeleton format.
    static std::shared_ptr<Asset> Load(const AssetLoadContext& context);

private:
    friend class SkeletonJson;

    std::string m_Name;
    std::vector<BoneData> m_Bones;
    std::vector<SlotData> m_Slots;
    std::vector<std::shared_ptr<const Skin>> m_Skins;
    std::shared_ptr<const Skin> m_DefaultSkin;
    std::vector<std::unique_ptr<EventData>> m_Events;
    std::vector<std::unique_ptr<Animation>> m_Animations;
};

} // namespace engine

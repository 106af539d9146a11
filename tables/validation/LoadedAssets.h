#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{
class SkeletonData;
class SpriteAtlas;
class TemplateAsset;
} // namespace engine

class ValidationReport;

// Every address of the catalog, loaded once through the content system as the game would load
// it. Reports an entry whose file is missing or outside the content folder, an unknown asset
// type, and whatever the asset's loader complained about. Keeps the atlases, skeletons and
// templates for the checks that look inside them.
class LoadedAssets
{
public:
    void Load(ValidationReport& report);

    // The catalog file of an address, for messages (the address itself when unknown).
    static std::string FileOf(std::string_view address);

    const engine::SpriteAtlas* Atlas(std::string_view address) const;
    const engine::SkeletonData* Skeleton(std::string_view address) const;
    const std::map<std::string, std::shared_ptr<engine::SpriteAtlas>, std::less<>>& Atlases() const
    {
        return m_Atlases;
    }
    const std::map<std::string, std::shared_ptr<engine::SkeletonData>, std::less<>>& Skeletons() const
    {
        return m_Skeletons;
    }
    const std::map<std::string, std::shared_ptr<engine::TemplateAsset>, std::less<>>& Templates() const
    {
        return m_Templates;
    }

private:
    std::map<std::string, std::shared_ptr<engine::SpriteAtlas>, std::less<>> m_Atlases;
    std::map<std::string, std::shared_ptr<engine::SkeletonData>, std::less<>> m_Skeletons;
    std::map<std::string, std::shared_ptr<engine::TemplateAsset>, std::less<>> m_Templates;
};

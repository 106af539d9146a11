/*
 * Loads the catalog's entries one after another and sorts the results into maps by address. Each
 * entry passes through three gates, file, type and load, and a failure at one is reported and ends
 * the work on that entry alone. The lookups then answer from the maps, so they find nothing until
 * Load has run.
 */
#include "tables/validation/LoadedAssets.h"

#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/Catalog.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/graphics/SpriteAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "tables/validation/LogCollector.h"
#include "tables/validation/ValidationReport.h"

namespace
{

// The maps compare with std::less<>, so a string_view is looked up without building a string. The
// returned pointer is borrowed from the map's shared pointer.
template <class T, class Map> const T* FindIn(const Map& map, std::string_view address)
{
    const auto found = map.find(address);
    return found == map.end() ? nullptr : found->second.get();
}

} // namespace

std::string LoadedAssets::FileOf(std::string_view address)
{
    const engine::CatalogEntry* entry = engine::ContentSystem::GetCatalog().Find(address);
    return entry != nullptr ? entry->file : std::string(address);
}

void LoadedAssets::Load(ValidationReport& report)
{
    const engine::Catalog& catalog = engine::ContentSystem::GetCatalog();
    for (const std::string& address : catalog.Addresses())
    {
        // The address comes from this same catalog, so Find has an entry to return.
        const engine::CatalogEntry& entry = *catalog.Find(address);
        // A new collector for each address keeps one entry's errors from being reported under
        // another.
        LogCollector log;
        if (!engine::ContentSystem::ResolveFile(entry.file, address))
        {
            for (std::string& error : log.Take())
                report.AddProblem("catalog.json", address, std::move(error));
            report.AddProblem("catalog.json", address,
                              "the file " + entry.file + " does not resolve inside the content folder");
            continue;
        }
        if (!engine::AssetTypeRegistry::Has(entry.type))
        {
            report.AddProblem("catalog.json", address, "the asset type " + entry.type + " is unknown");
            continue;
        }
        auto handle = engine::ContentSystem::LoadSync<engine::Asset>(address);
        // The shared pointer is taken before the handle is released, so the asset object outlives
        // the handle.
        std::shared_ptr<engine::Asset> asset = handle.Result();
        handle.Release();
        for (std::string& error : log.Take())
            report.AddProblem(entry.file, "", std::move(error));
        if (asset == nullptr)
        {
            report.AddProblem(entry.file, "",
                              "the " + entry.type + " at address " + address + " does not load");
            continue;
        }
        // The class of the loaded object decides the map, not the type name in the catalog. An
        // asset of another class is not kept.
        if (auto atlas = std::dynamic_pointer_cast<engine::SpriteAtlas>(asset))
            m_Atlases.emplace(address, atlas);
        if (auto skeleton = std::dynamic_pointer_cast<engine::SkeletonData>(asset))
            m_Skeletons.emplace(address, skeleton);
        if (auto view = std::dynamic_pointer_cast<engine::TemplateAsset>(asset))
            m_Templates.emplace(address, view);
    }
}

const engine::SpriteAtlas* LoadedAssets::Atlas(std::string_view address) const
{
    return FindIn<engine::SpriteAtlas>(m_Atlases, address);
}

const engine::SkeletonData* LoadedAssets::Skeleton(std::string_view address) const
{
    return FindIn<engine::SkeletonData>(m_Skeletons, address);
}

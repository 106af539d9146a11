/*
 * Takes one catalog entry from type name to finished asset. The loader is looked up first, so an
 * unknown type costs no file access; then the path is resolved, the bytes are read and, for a
 * bundle, decoded. Each step that fails ends the run with nullptr.
 */
#include "engine/content/AssetFactory.h"

#include "engine/content/Asset.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/CatalogEntry.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/IStreamProcessor.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

#include <exception>

namespace engine
{

std::shared_ptr<Asset> AssetFactory::Make(const CatalogEntry& entry, const ContentRoot& root,
                                          IStreamProcessor* processor)
{
    const std::string where = "ContentSystem: address '" + entry.address + "'";
    const AssetTypeRegistry::Loader* loader = AssetTypeRegistry::Find(entry.type);
    if (loader == nullptr)
    {
        Log::Error(where + " has the unknown asset type '" + entry.type + "'");
        return nullptr;
    }
    const auto path = root.Resolve(entry.file, entry.address);
    if (!path) return nullptr;
    auto bytes = ContentRoot::ReadResolved(*path, entry.address);
    if (!bytes) return nullptr;
    if (entry.bundle)
    {
        if (processor == nullptr)
        {
            Log::Error(where + " is an enciphered bundle and no stream processor is set");
            return nullptr;
        }
        auto plain = processor->Decode(*bytes, entry.address);
        if (!plain)
        {
            Log::Error(where + " could not be deciphered");
            return nullptr;
        }
        // From here on the loader sees decoded bytes, just as if the file had been plain.
        bytes = std::move(plain);
    }

    std::shared_ptr<Asset> asset;
    // The context holds references to locals of this call, so a loader must copy what it keeps.
    // Its type must not be unregistered while it runs, as loader points into the registry.
    const auto load = [&] { asset = (*loader)(AssetLoadContext{entry.address, entry, *path, *bytes}); };
    if (!Exceptions::RunLogged(load, [&] { return where + ": the '" + entry.type + "' loader failed"; }))
        return nullptr;
    if (!asset)
    {
        Log::Error(where + " could not be loaded as '" + entry.type + "' from '" + entry.file + "'");
        return nullptr;
    }
    // Stamped after the loader returns; until then Address() and Type() are empty, and a loader
    // takes the address from its context.
    asset->m_Address = entry.address;
    asset->m_Type = entry.type;
    return asset;
}

} // namespace engine

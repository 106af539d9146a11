/*
 * Keeps the program-wide table from type name to loader, which the static methods share through
 * Loaders(). It has no lock, so registering must not overlap with lookups on other threads.
 */
#include "engine/content/AssetTypeRegistry.h"

#include "engine/content/JsonAsset.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TextAsset.h"

namespace engine
{

std::map<std::string, AssetTypeRegistry::Loader, std::less<>>& AssetTypeRegistry::Loaders()
{
    // Built on the first call, so Register works even from another file's static initialisers.
    static std::map<std::string, Loader, std::less<>> loaders{
        {"Text", &TextAsset::Load},
        {"Json", &JsonAsset::Load},
        {"Template", &TemplateAsset::Load},
    };
    return loaders;
}

void AssetTypeRegistry::Register(std::string typeName, Loader loader)
{
    // An empty loader is ignored and leaves an existing one in place.
    if (loader) Loaders().insert_or_assign(std::move(typeName), std::move(loader));
}

bool AssetTypeRegistry::Unregister(std::string_view typeName)
{
    auto& loaders = Loaders();
    const auto it = loaders.find(typeName);
    if (it == loaders.end()) return false;
    loaders.erase(it);
    return true;
}

bool AssetTypeRegistry::Has(std::string_view typeName)
{
    return Find(typeName) != nullptr;
}

// The pointer holds until the name is unregistered; registering it again changes the loader behind
// it.
const AssetTypeRegistry::Loader* AssetTypeRegistry::Find(std::string_view typeName)
{
    const auto& loaders = Loaders();
    const auto it = loaders.find(typeName);
    return it == loaders.end() ? nullptr : &it->second;
}

// Sorted by name, as the map is: Json, Template, Text for the built-in ones.
std::vector<std::string> AssetTypeRegistry::TypeNames()
{
    std::vector<std::string> out;
    for (const auto& [name, loader] : Loaders())
        out.push_back(name);
    return out;
}

} // namespace engine

#pragma once

#include "engine/content/AssetLoadContext.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Asset;

// Maps a catalog type name to the loader that makes its asset. "Text", "Json" and "Template"
// are built in; other engine parts add theirs ("Atlas", "AudioClip", "Skeleton", ...).
// A loader returns nullptr on failure and logs why, naming the address.
class AssetTypeRegistry
{
public:
    using Loader = std::function<std::shared_ptr<Asset>(const AssetLoadContext&)>;

    // Registering a name again replaces its loader, so set-up code may run more than once.
    static void Register(std::string typeName, Loader loader);
    static bool Unregister(std::string_view typeName);
    static bool Has(std::string_view typeName);
    // nullptr when the name is unknown.
    static const Loader* Find(std::string_view typeName);
    static std::vector<std::string> TypeNames();

private:
    static std::map<std::string, Loader, std::less<>>& Loaders();
};

} // namespace engine

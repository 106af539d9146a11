#pragma once

#include <memory>

namespace engine
{

class Asset;
class ContentRoot;
class IStreamProcessor;
struct CatalogEntry;

// Makes the asset of one catalog entry: finds the loader for its type, reads the file inside
// the content root, deciphers a bundle, runs the loader and stamps the asset's identity.
// nullptr, with a logged error naming the address, on any failure.
class AssetFactory
{
public:
    static std::shared_ptr<Asset> Make(const CatalogEntry& entry, const ContentRoot& root,
                                       IStreamProcessor* processor);
};

} // namespace engine

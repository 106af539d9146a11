#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine
{

// One address of the catalog.
struct CatalogEntry
{
    std::string address;
    std::string file;                // relative to the content root, as written in the catalog
    std::string type;                // asset type name, looked up in AssetTypeRegistry
    bool bundle = false;             // stored enciphered; read through the stream processor
    nlohmann::ordered_json settings; // the whole entry object, for loaders that need more
};

} // namespace engine

#pragma once

#include "engine/core/ByteView.h"

#include <filesystem>
#include <string>

namespace engine
{

struct CatalogEntry;

// What an asset loader is given: the entry it loads and the file's bytes, already passed
// through the stream processor when the entry is a bundle. Valid only during the loader call.
struct AssetLoadContext
{
    const std::string& address;
    const CatalogEntry& entry;
    const std::filesystem::path& path; // resolved, inside the content root
    const Bytes& bytes;
};

} // namespace engine

#pragma once

#include "engine/content/CatalogEntry.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// The content catalog: address -> file and asset type. Parsing keeps every well-formed entry
// and logs each malformed one; file paths are only checked when an address is loaded.
class Catalog
{
public:
    // Replaces the entries. False (with a logged error) when the text is not a catalog at all;
    // `source` names the file in messages.
    bool Parse(std::string_view text, std::string_view source);
    bool LoadFile(const std::filesystem::path& file);
    void Clear();

    const CatalogEntry* Find(std::string_view address) const;
    bool Contains(std::string_view address) const { return Find(address) != nullptr; }
    // Sorted by address.
    std::vector<std::string> Addresses() const;
    std::vector<std::string> AddressesOfType(std::string_view type) const;
    std::size_t Size() const { return m_Entries.size(); }

private:
    std::map<std::string, CatalogEntry, std::less<>> m_Entries;
};

} // namespace engine

#pragma once

#include "engine/content/ContentCache.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One address of a downloaded catalog, with what is needed to fetch and check its file (the
// file's path is checked to stay inside the content root).
struct RemoteEntry : engine::ContentCacheFile
{
    bool bundle = false;
    // The stream converter of a bundle (a name of StreamConverterRegistry), or empty.
    std::string converter;
};

// A catalog downloaded from the content host: the engine's catalog format, where every entry
// also gives its file's "size" and its "sha256" (or "md5") digest. A catalog with any fault is
// refused as a whole, so no half-checked catalog is ever installed.
class RemoteCatalog
{
public:
    static constexpr std::string_view CatalogFile = "catalog.json";
    static constexpr std::string_view HashFile = "catalog.hash";

    // Reads and checks the text; nullptr (each fault logged, naming `source`) when it is not a
    // usable catalog.
    static std::shared_ptr<RemoteCatalog> Parse(std::string text, std::string_view source);
    // A relative path of plain segments: no leading '/', no "." or ".." segment, no empty
    // segment, no backslash or control character.
    static bool IsSafeRelativePath(std::string_view file);

    const std::vector<RemoteEntry>& Entries() const { return m_Entries; }
    // The addresses, in catalog order.
    std::vector<std::string> Keys() const;
    const RemoteEntry* Find(std::string_view address) const;
    // The catalog as downloaded.
    const std::string& Text() const { return m_Text; }
    // The converter the bundles name (one for all of them), or empty.
    const std::string& Converter() const { return m_Converter; }

private:
    std::string m_Text;
    std::vector<RemoteEntry> m_Entries;
    std::unordered_map<std::string, std::size_t> m_Index;
    std::string m_Converter;
};

/*
 * Turns downloaded catalog text into a checked RemoteCatalog, or into nothing at all. Parse reads
 * the JSON, passes each entry through ReadEntry, compares the entries with each other for shared
 * files and converters, and last lets the engine's own Catalog read the same text. The text and
 * the address index are filled in only after these checks have passed, so Find works on a complete
 * catalog. Faults of single entries are gathered so one run logs them together, whereas invalid
 * JSON or a lacking "entries" object ends the parse at once.
 */
#include "startup/ContentUpdate/RemoteCatalog.h"

#include "engine/content/Catalog.h"
#include "engine/content/ContentRoot.h"
#include "engine/core/Log.h"
#include "startup/ContentUpdate/StreamConverterRegistry.h"

#include <nlohmann/json.hpp>

#include <map>

namespace
{

constexpr std::size_t MaxPathLength = 1024;

std::string Where(std::string_view source, std::string_view address)
{
    return "RemoteCatalog '" + std::string(source) + "': entry '" + std::string(address) + "'";
}

// Reads the member of one entry; logs and returns false on a fault.
bool ReadEntry(const std::string& address, const nlohmann::ordered_json& value, std::string_view source,
               RemoteEntry& out)
{
    const std::string where = Where(source, address);
    if (address.empty() || !value.is_object())
    {
        engine::Log::Error(where + " is not an object with an address");
        return false;
    }
    const auto file = value.find("file");
    // The type test must come before get, which throws on a value that is not a string.
    if (file == value.end() || !file->is_string() ||
        !RemoteCatalog::IsSafeRelativePath(file->get<std::string>()))
    {
        engine::Log::Error(where + " has no safe relative \"file\" path");
        return false;
    }
    out.file = file->get<std::string>();
    // The content root keeps the catalog beside its files, so an entry with one of these names
    // would collide with it.
    if (out.file == RemoteCatalog::CatalogFile || out.file == RemoteCatalog::HashFile)
    {
        engine::Log::Error(where + " names the catalog's own file '" + out.file + "'");
        return false;
    }
    const auto size = value.find("size");
    // Only a non-negative whole number passes: -1, 1.5 and "12" in quotes are all refused. A size
    // equal to the limit is still accepted.
    if (size == value.end() || !size->is_number_unsigned() ||
        size->get<std::uint64_t>() > engine::ContentRoot::MaxFileSize)
    {
        engine::Log::Error(where + " has no \"size\" (a byte count up to the content file limit)");
        return false;
    }
    out.size = size->get<std::uint64_t>();

    std::optional<engine::ContentHash> hash;
    // A "sha256" text decides alone: if it does not parse, the entry is refused even when a good
    // "md5" stands beside it. The "md5" is read only when "sha256" is absent or not a text.
    if (const auto sha = value.find("sha256"); sha != value.end() && sha->is_string())
        hash = engine::ContentHash::Parse(engine::ContentHash::Kind::Sha256, sha->get<std::string>());
    else if (const auto md5 = value.find("md5"); md5 != value.end() && md5->is_string())
        hash = engine::ContentHash::Parse(engine::ContentHash::Kind::Md5, md5->get<std::string>());
    if (!hash)
    {
        engine::Log::Error(where + " has no \"sha256\" or \"md5\" digest of its file");
        return false;
    }
    out.hash = *hash;

    if (const auto bundle = value.find("bundle"); bundle != value.end())
    {
        if (!bundle->is_boolean())
        {
            engine::Log::Error(where + ": \"bundle\" must be true or false");
            return false;
        }
        out.bundle = bundle->get<bool>();
    }
    if (const auto converter = value.find("converter"); converter != value.end())
    {
        // This relies on out.bundle, so "bundle" has to be read first. An entry without "bundle"
        // counts as false and may not name a converter.
        if (!converter->is_string() || !out.bundle)
        {
            engine::Log::Error(where + ": \"converter\" must be a text, and only on a bundle");
            return false;
        }
        out.converter = converter->get<std::string>();
        // An empty name is not in the registry either, so after this an empty converter can only
        // mean that the entry named none.
        if (!StreamConverterRegistry::IsKnown(out.converter))
        {
            engine::Log::Error(where + " names the stream converter '" + out.converter +
                               "', which is not one of ours");
            return false;
        }
    }
    out.address = address;
    return true;
}

} // namespace

bool RemoteCatalog::IsSafeRelativePath(std::string_view file)
{
    if (file.empty() || file.size() > MaxPathLength || file.front() == '/') return false;
    std::size_t start = 0;
    // The bound includes file.size() so that a trailing slash is caught: for "a/" the second round
    // starts at 2, finds an empty segment and refuses the path. "a/b" gives "a", then "b", and
    // leaves at the break.
    while (start <= file.size())
    {
        const std::size_t slash = file.find('/', start);
        const std::string_view segment =
            file.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (const char c : segment)
        {
            // Without the unsigned cast, the bytes of UTF-8 names could be negative and fall under
            // the control character test.
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F || c == '\\') return false;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::shared_ptr<RemoteCatalog> RemoteCatalog::Parse(std::string text, std::string_view source)
{
    const std::string prefix = "RemoteCatalog '" + std::string(source) + "'";
    nlohmann::ordered_json root;
    try
    {
        root = nlohmann::ordered_json::parse(text);
    }
    catch (const nlohmann::json::exception& error)
    {
        engine::Log::Error(prefix + " is not valid JSON: " + error.what());
        return nullptr;
    }
    const auto entries = root.is_object() ? root.find("entries") : root.end();
    if (!root.is_object() || entries == root.end() || !entries->is_object())
    {
        engine::Log::Error(prefix + " has no \"entries\" object");
        return nullptr;
    }

    auto catalog = std::make_shared<RemoteCatalog>();
    std::map<std::string, const RemoteEntry*> byFile;
    bool ok = true;
    catalog->m_Entries.reserve(entries->size());
    for (const auto& [address, value] : entries->items())
    {
        RemoteEntry entry;
        if (!ReadEntry(address, value, source, entry))
        {
            // The loop goes on after a bad entry so that the remaining ones are checked and logged
            // too.
            ok = false;
            continue;
        }
        catalog->m_Entries.push_back(std::move(entry));
    }
    // byFile points into m_Entries, so this pass must wait until the vector has stopped growing.
    for (const RemoteEntry& entry : catalog->m_Entries)
    {
        const auto [it, inserted] = byFile.emplace(entry.file, &entry);
        // Several addresses may share one file, since a file can be described twice in the same
        // way. The first entry sets the size and digest, and a later one that differs in either
        // refuses the catalog.
        if (!inserted && !(it->second->hash == entry.hash && it->second->size == entry.size))
        {
            engine::Log::Error(Where(source, entry.address) + " shares the file '" + entry.file +
                               "' with another entry but not its size and digest");
            ok = false;
        }
        if (entry.converter.empty()) continue;
        // The first bundle with a converter sets it for the catalog; bundles without one are left
        // out of the comparison.
        if (catalog->m_Converter.empty())
            catalog->m_Converter = entry.converter;
        else if (catalog->m_Converter != entry.converter)
        {
            engine::Log::Error(prefix + " names two stream converters ('" + catalog->m_Converter + "' and '" +
                               entry.converter + "'); one serves every bundle");
            ok = false;
        }
    }
    if (!ok) return nullptr;

    // The engine must read it too, or installing it would leave the game without content.
    engine::Catalog check;
    // Comparing the counts catches entries the engine would leave out while still reporting
    // success.
    if (!check.Parse(text, source) || check.Size() != catalog->m_Entries.size())
    {
        engine::Log::Error(prefix + " is not a catalog the content system can read whole");
        return nullptr;
    }
    // The text can be moved only now, as the engine's check above still reads it.
    catalog->m_Text = std::move(text);
    for (std::size_t i = 0; i < catalog->m_Entries.size(); ++i)
        catalog->m_Index.emplace(catalog->m_Entries[i].address, i);
    return catalog;
}

std::vector<std::string> RemoteCatalog::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(m_Entries.size());
    for (const RemoteEntry& entry : m_Entries)
        keys.push_back(entry.address);
    return keys;
}

const RemoteEntry* RemoteCatalog::Find(std::string_view address) const
{
    // The result points into m_Entries and must not be used after the catalog is gone.
    const auto it = m_Index.find(std::string(address));
    return it == m_Index.end() ? nullptr : &m_Entries[it->second];
}

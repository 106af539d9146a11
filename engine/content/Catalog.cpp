/*
 * Turns catalog JSON into a map from address to entry and answers lookups on it. LoadFile reads
 * the whole file and passes the text to Parse, which empties the map and lets ReadEntry judge each
 * member of "entries". A fault in the document itself gives false and an empty map, while a faulty
 * entry is only skipped and the parse still succeeds. Pointers from Find lead into the map, so the
 * next Parse, LoadFile or Clear ends their life.
 */
#include "engine/content/Catalog.h"

#include "engine/core/Log.h"
#include "engine/core/QuotedText.h"

#include <fstream>
#include <sstream>

namespace engine
{
namespace
{

// Reads one entry; logs and returns false when it is malformed.
bool ReadEntry(const std::string& address, const nlohmann::ordered_json& value, std::string_view source,
               CatalogEntry& out)
{
    const std::string where = "Catalog " + QuotedText(source, '\'') + ": entry " + QuotedText(address, '\'');
    if (address.empty())
    {
        Log::Error("Catalog " + QuotedText(source, '\'') + ": an entry has an empty address; skipped");
        return false;
    }
    if (!value.is_object())
    {
        Log::Error(where + " is not an object; skipped");
        return false;
    }
    const auto file = value.find("file");
    // The is_string test must come before get_ref, which throws on a value of another type.
    if (file == value.end() || !file->is_string() || file->get_ref<const std::string&>().empty())
    {
        Log::Error(where + " has no \"file\" text; skipped");
        return false;
    }
    const auto type = value.find("type");
    if (type == value.end() || !type->is_string() || type->get_ref<const std::string&>().empty())
    {
        Log::Error(where + " has no \"type\" text; skipped");
        return false;
    }
    // A missing flag means false, but a present one of another type, such as 1 or "true", rejects
    // the whole entry.
    bool bundle = false;
    if (const auto flag = value.find("bundle"); flag != value.end())
    {
        if (!flag->is_boolean())
        {
            Log::Error(where + ": \"bundle\" must be true or false; skipped");
            return false;
        }
        bundle = flag->get<bool>();
    }
    // Nothing is written to out until the checks have passed, so a rejected entry leaves it
    // untouched.
    out.address = address;
    out.file = file->get<std::string>();
    out.type = type->get<std::string>();
    out.bundle = bundle;
    out.settings = value;
    return true;
}

} // namespace

bool Catalog::Parse(std::string_view text, std::string_view source)
{
    m_Entries.clear();
    nlohmann::ordered_json root;
    try
    {
        root = nlohmann::ordered_json::parse(text);
    }
    catch (const nlohmann::json::exception& error)
    {
        Log::Error("Catalog " + QuotedText(source, '\'') + " is not valid JSON: " + error.what());
        return false;
    }
    if (!root.is_object())
    {
        Log::Error("Catalog " + QuotedText(source, '\'') + " must be a JSON object");
        return false;
    }
    const auto entries = root.find("entries");
    // An "entries" object with no members is accepted: the result is true with Size() at 0.
    if (entries == root.end() || !entries->is_object())
    {
        Log::Error("Catalog " + QuotedText(source, '\'') + " has no \"entries\" object");
        return false;
    }
    for (const auto& [address, value] : entries->items())
    {
        CatalogEntry entry;
        if (ReadEntry(address, value, source, entry)) m_Entries.insert_or_assign(address, std::move(entry));
    }
    return true;
}

bool Catalog::LoadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        // Parse is not reached on this path, so the old entries are dropped here, as a failed
        // parse would do.
        m_Entries.clear();
        Log::Error("Catalog " + QuotedText(file.string(), '\'') + " cannot be opened");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

void Catalog::Clear()
{
    m_Entries.clear();
}

const CatalogEntry* Catalog::Find(std::string_view address) const
{
    // The map's std::less<> lets find compare a string_view directly, without building a
    // std::string.
    const auto it = m_Entries.find(address);
    return it == m_Entries.end() ? nullptr : &it->second;
}

std::vector<std::string> Catalog::Addresses() const
{
    std::vector<std::string> out;
    out.reserve(m_Entries.size());
    for (const auto& [address, entry] : m_Entries)
        out.push_back(address);
    return out;
}

std::vector<std::string> Catalog::AddressesOfType(std::string_view type) const
{
    std::vector<std::string> out;
    for (const auto& [address, entry] : m_Entries)
        if (entry.type == type) out.push_back(address);
    return out;
}

} // namespace engine

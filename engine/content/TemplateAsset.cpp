/*
 * Turns JSON text into a tree of template nodes, in two steps: the JSON parser, then
 * TemplateParser. Load does so for catalog files and counts each attempt by address, while
 * FromText serves text from elsewhere and leaves the counts alone. The counts are shared between
 * threads and guarded by one mutex.
 */
#include "engine/content/TemplateAsset.h"

#include "engine/content/CatalogEntry.h"
#include "engine/content/TemplateParser.h"
#include "engine/core/Log.h"

#include <map>
#include <mutex>

namespace engine
{
namespace
{

// Counts the node itself and everything below it: a leaf gives 1, a root with two leaves 3. The
// tree is walked anew on each call.
std::size_t CountObjects(const TemplateNode& node)
{
    std::size_t count = 1;
    for (const auto& child : node.children)
        count += CountObjects(child);
    return count;
}

// Templates may be parsed ahead on a thread of their own (ContentSystem::LoadAhead).
std::mutex& ParsesLock()
{
    static std::mutex lock;
    return lock;
}

// To be touched only while ParsesLock is held, look-ups included.
std::map<std::string, std::size_t, std::less<>>& Parses()
{
    static std::map<std::string, std::size_t, std::less<>> parses;
    return parses;
}

} // namespace

TemplateAsset::TemplateAsset(TemplateNode root, std::string name)
    : m_Root(std::move(root)), m_Name(std::move(name))
{
}

std::size_t TemplateAsset::ObjectCount() const
{
    return CountObjects(m_Root);
}

std::shared_ptr<TemplateAsset> TemplateAsset::FromText(std::string_view text, std::string_view name)
{
    nlohmann::ordered_json json;
    try
    {
        json = nlohmann::ordered_json::parse(text);
    }
    catch (const nlohmann::json::exception& error)
    {
        Log::Error("Template '" + std::string(name) + "' is not valid JSON: " + error.what());
        return nullptr;
    }
    auto root = TemplateParser::Parse(json, name);
    if (!root) return nullptr;
    return std::make_shared<TemplateAsset>(std::move(*root), std::string(name));
}

std::size_t TemplateAsset::ParseCount(std::string_view address)
{
    const std::lock_guard<std::mutex> locked(ParsesLock());
    const auto found = Parses().find(address);
    return found == Parses().end() ? 0 : found->second;
}

std::shared_ptr<Asset> TemplateAsset::Load(const AssetLoadContext& context)
{
    {
        // The inner block frees the lock before the slow parsing, so templates on several threads
        // parse side by side. Counting comes first, so a failed parse is counted too.
        const std::lock_guard<std::mutex> locked(ParsesLock());
        ++Parses()[context.address];
    }
    nlohmann::ordered_json json;
    try
    {
        json = nlohmann::ordered_json::parse(context.bytes.begin(), context.bytes.end());
    }
    catch (const nlohmann::json::exception& error)
    {
        Log::Error("Template '" + context.address + "' is not valid JSON: " + error.what());
        return nullptr;
    }
    auto root = TemplateParser::Parse(json, context.address);
    if (!root) return nullptr;
    // The name is not passed here; the asset records its catalog file instead.
    auto asset = std::make_shared<TemplateAsset>(std::move(*root));
    asset->m_File = context.entry.file;
    return asset;
}

} // namespace engine

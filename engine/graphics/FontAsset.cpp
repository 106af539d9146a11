/*
 * Builds font assets from catalog entries without opening the font itself. A file whose extension
 * marks it as a font is taken by path alone; other content is parsed as a JSON description naming
 * the font file and its fallbacks. A description without a main file fails the load, while faults
 * in the optional parts are passed over.
 */
#include "engine/graphics/FontAsset.h"

#include "engine/content/CatalogEntry.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace engine
{
namespace
{

bool HasFontExtension(const std::string& file)
{
    const auto dot = file.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = file.substr(dot + 1);
    // "Title.TTF" gives "ttf". The unsigned char parameter matters: std::tolower is undefined for
    // negative values other than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "ttf" || extension == "otf" || extension == "ttc";
}

} // namespace

FontAsset::FontAsset(std::string name, std::string file, std::vector<std::string> fallbackFiles)
    : m_Name(std::move(name)), m_File(std::move(file)), m_Fallbacks(std::move(fallbackFiles))
{
}

std::shared_ptr<Asset> FontAsset::Load(const AssetLoadContext& context)
{
    if (HasFontExtension(context.entry.file))
        return std::make_shared<FontAsset>(context.address, context.entry.file);

    const std::string text(context.bytes.begin(), context.bytes.end());
    // With exceptions off, bad JSON comes back as a discarded value, which the next test catches.
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        Log::Error("Font '" + context.address + "': neither a font file nor a JSON font description");
        return nullptr;
    }
    const auto file = json.find("file");
    // The type test must come before get, which throws on a value that isn't text.
    if (file == json.end() || !file->is_string() || file->get<std::string>().empty())
    {
        Log::Error("Font '" + context.address + "': the description has no 'file' text");
        return nullptr;
    }
    std::string name = context.address;
    // A name that isn't text is passed over without a message and the address stays.
    if (const auto it = json.find("name"); it != json.end() && it->is_string()) name = it->get<std::string>();
    std::vector<std::string> fallbacks;
    if (const auto it = json.find("fallbacks"); it != json.end())
    {
        if (it->is_array())
        {
            for (const auto& value : *it)
                if (value.is_string())
                    fallbacks.push_back(value.get<std::string>());
                else
                    Log::Error("Font '" + context.address + "': a fallback is not a text; skipped");
        }
        else
            Log::Error("Font '" + context.address + "': 'fallbacks' is not an array; ignored");
    }
    return std::make_shared<FontAsset>(std::move(name), file->get<std::string>(), std::move(fallbacks));
}

} // namespace engine

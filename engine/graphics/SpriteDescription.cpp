/*
 * Turns JSON entries and PNG files into sprites. FromJson is the common path: it reads the shared
 * settings, then picks the picture from the entry's own file, a rectangle of the given sheet, or a
 * flat colour, in that order. Load brings a standalone asset into that form, wrapping a PNG as an
 * entry covering its whole image and passing a JSON description on nearly as it is. Image sizes
 * come from the PNG header alone, so no pixels are decoded here.
 */
#include "engine/graphics/SpriteDescription.h"

#include "engine/content/CatalogEntry.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/Log.h"
#include "engine/graphics/PngInfo.h"

namespace engine
{
namespace
{

// Reads a fixed-length array of numbers and returns true only when all of it was usable. A missing
// member is silent, a malformed one is logged, and in both cases the caller's defaults in out stay
// untouched.
bool ReadNumbers(const nlohmann::ordered_json& entry, const char* member, std::size_t count, float* out,
                 std::string_view where)
{
    const auto it = entry.find(member);
    if (it == entry.end()) return false;
    if (!it->is_array() || it->size() != count)
    {
        Log::Error("Sprite '" + std::string(where) + "': '" + member + "' is not " + std::to_string(count) +
                   " numbers; ignored");
        return false;
    }
    // Checks the whole array before anything is written, so a bad third number cannot leave the
    // first two overwritten.
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!(*it)[i].is_number())
        {
            Log::Error("Sprite '" + std::string(where) + "': '" + member + "' is not " +
                       std::to_string(count) + " numbers; ignored");
            return false;
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        out[i] = (*it)[i].get<float>();
    return true;
}

// Gives the fallback both for a missing member and, after logging, for one that is not a number.
// The range is not checked here.
float ReadNumber(const nlohmann::ordered_json& entry, const char* member, float fallback,
                 std::string_view where)
{
    const auto it = entry.find(member);
    if (it == entry.end()) return fallback;
    if (!it->is_number())
    {
        Log::Error("Sprite '" + std::string(where) + "': '" + member + "' is not a number; ignored");
        return fallback;
    }
    return it->get<float>();
}

} // namespace

bool SpriteDescription::ImageSize(const std::string& file, std::string_view where, int& width, int& height)
{
    // The size is in the header: the pixels are read when the texture is first drawn.
    const std::optional<Bytes> bytes = ContentSystem::ReadFileHead(file, PngInfo::HeaderSize, where);
    if (!bytes) return false;
    if (!PngInfo::ReadSize(*bytes, width, height))
    {
        Log::Error("Sprite '" + std::string(where) + "': '" + file +
                   "' is not a PNG image whose size can be read");
        return false;
    }
    return true;
}

std::shared_ptr<Sprite> SpriteDescription::FromJson(const nlohmann::ordered_json& entry,
                                                    const std::shared_ptr<Texture2D>& sheet,
                                                    float defaultPixelsPerUnit, std::string_view where)
{
    if (!entry.is_object())
    {
        Log::Error("Sprite entry of '" + std::string(where) + "' is not an object; skipped");
        return nullptr;
    }
    const auto nameIt = entry.find("name");
    if (nameIt == entry.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
    {
        Log::Error("Sprite entry of '" + std::string(where) + "' has no 'name' text; skipped");
        return nullptr;
    }
    const std::string name = nameIt->get<std::string>();
    // Later messages name both the container and the sprite, as in "atlas/hero".
    const std::string place = std::string(where) + "/" + name;

    float border[4] = {0, 0, 0, 0};
    float padding[4] = {0, 0, 0, 0};
    float pivot[2] = {0.5f, 0.5f};
    // The results are ignored on purpose: on failure the arrays keep their defaults, which are no
    // border, no padding and a centred pivot.
    ReadNumbers(entry, "border", 4, border, place);
    ReadNumbers(entry, "padding", 4, padding, place);
    ReadNumbers(entry, "pivot", 2, pivot, place);
    const float ppu = ReadNumber(entry, "pixelsPerUnit", defaultPixelsPerUnit, place);
    float width = ReadNumber(entry, "width", 0.0f, place);
    float height = ReadNumber(entry, "height", 0.0f, place);

    std::shared_ptr<Texture2D> texture = sheet;
    float rect[4] = {0, 0, 0, 0};
    // An own file takes precedence over the sheet, and its sprite covers the whole image; "rect"
    // is not read in this case.
    if (const auto fileIt = entry.find("file"); fileIt != entry.end())
    {
        if (!fileIt->is_string())
        {
            Log::Error("Sprite '" + place + "': 'file' is not a text; skipped");
            return nullptr;
        }
        int fileWidth = 0;
        int fileHeight = 0;
        const std::string file = fileIt->get<std::string>();
        // When the header cannot be read, the entry's own width and height take its place, and the
        // texture still refers to the file. Without two positive values the sprite is dropped.
        // When the header can be read, its size is used and the entry's is ignored.
        if (!ImageSize(file, place, fileWidth, fileHeight))
        {
            if (width <= 0.0f || height <= 0.0f) return nullptr;
            fileWidth = static_cast<int>(width);
            fileHeight = static_cast<int>(height);
        }
        texture = std::make_shared<Texture2D>(name, file, fileWidth, fileHeight);
        rect[2] = static_cast<float>(fileWidth);
        rect[3] = static_cast<float>(fileHeight);
    }
    else if (texture && ReadNumbers(entry, "rect", 4, rect, place))
    {
        // A rectangle of the sheet.
    }
    else
    {
        // Reached when there is no file and either no sheet or no usable "rect". A placeholder has
        // no image to measure, so its size must come from the entry; its padding is not passed on.
        engine::Color color = engine::Color::White();
        if (const auto colorIt = entry.find("color"); colorIt != entry.end())
        {
            if (!colorIt->is_string() || !TemplateSettings::ParseColor(colorIt->get<std::string>(), color))
                Log::Error("Sprite '" + place + "': 'color' is not \"#RRGGBB(AA)\"; white used");
        }
        if (width <= 0.0f || height <= 0.0f)
        {
            Log::Error("Sprite '" + place +
                       "': a placeholder needs a positive 'width' and 'height'; skipped");
            return nullptr;
        }
        return std::make_shared<Sprite>(
            name, Texture2D::Solid(name, color, static_cast<int>(width), static_cast<int>(height)),
            engine::Rect{0.0f, 0.0f, width, height}, Vector2{pivot[0], pivot[1]}, ppu,
            Vector4{border[0], border[1], border[2], border[3]});
    }
    // Catches an empty sheet rectangle, and also a fallback size below one pixel: a width of 0.5
    // was cut to 0 above.
    if (rect[2] <= 0.0f || rect[3] <= 0.0f)
    {
        Log::Error("Sprite '" + place + "': its rectangle is empty; skipped");
        return nullptr;
    }
    return std::make_shared<Sprite>(name, texture, engine::Rect{rect[0], rect[1], rect[2], rect[3]},
                                    Vector2{pivot[0], pivot[1]}, ppu,
                                    Vector4{border[0], border[1], border[2], border[3]},
                                    Vector4{padding[0], padding[1], padding[2], padding[3]});
}

std::shared_ptr<Asset> SpriteDescription::Load(const AssetLoadContext& context)
{
    // The content decides the format, not the file name: bytes that start with the PNG signature
    // are an image, all others are tried as JSON.
    if (PngInfo::IsPng(context.bytes))
    {
        int width = 0;
        int height = 0;
        if (!PngInfo::ReadSize(context.bytes, width, height))
        {
            Log::Error("Sprite '" + context.address + "': the PNG header cannot be read");
            return nullptr;
        }
        // The catalog entry may carry the sprite's settings beside "file" and "type".
        nlohmann::ordered_json entry =
            context.entry.settings.is_object() ? context.entry.settings : nlohmann::ordered_json::object();
        // These replace whatever the settings hold. The name is the asset's address and the
        // rectangle is the whole image. "file" has to go, or FromJson would take its file branch
        // and read the header again instead of using the texture made here.
        entry["name"] = context.address;
        entry["rect"] = {0, 0, width, height};
        entry.erase("file");
        auto texture = std::make_shared<Texture2D>(context.address, context.entry.file, width, height);
        return FromJson(entry, texture, 100.0f, context.address);
    }
    const std::string text(context.bytes.begin(), context.bytes.end());
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        Log::Error("Sprite '" + context.address + "': neither a PNG image nor a JSON sprite description");
        return nullptr;
    }
    // Only a missing name is filled in; one that is present but empty or not a text is still
    // rejected by FromJson.
    if (!json.contains("name")) json["name"] = context.address;
    // With no sheet a "rect" has no effect, so the description needs a "file" or a placeholder
    // size.
    return FromJson(json, nullptr, 100.0f, context.address);
}

} // namespace engine

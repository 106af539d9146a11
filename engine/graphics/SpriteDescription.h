#pragma once

#include "engine/content/Asset.h"
#include "engine/content/AssetLoadContext.h"
#include "engine/graphics/Sprite.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string_view>

namespace engine
{

// Reads sprites as the content describes them (the format is in docs/content.md, "Sprites
// and atlases"): one sprite of an atlas, or a whole "Sprite" asset.
class SpriteDescription
{
public:
    // One sprite entry. With a sheet texture the entry gives its "rect" in the sheet; otherwise
    // it names its own "file" or a placeholder "color". nullptr (logged with `where`) when the
    // entry is unusable.
    static std::shared_ptr<Sprite> FromJson(const nlohmann::ordered_json& entry,
                                            const std::shared_ptr<Texture2D>& sheet,
                                            float defaultPixelsPerUnit, std::string_view where);
    // The "Sprite" loader: a PNG file (settings from the catalog entry) or a JSON sprite entry.
    static std::shared_ptr<Asset> Load(const AssetLoadContext& context);
    // The size an image file of the content says it has; false (logged) when unreadable.
    static bool ImageSize(const std::string& file, std::string_view where, int& width, int& height);
};

} // namespace engine

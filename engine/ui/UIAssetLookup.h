#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine
{

class Material;
class Sprite;
class SpriteAtlas;
class TemplateAsset;

// Blocking look-ups of the UI's assets by address, for settings and code that need the asset
// now. Each logs what failed with `where` (the template place asking) and gives nullptr.
class UIAssetLookup
{
public:
    static std::shared_ptr<Sprite> LoadSprite(std::string_view address, std::string_view where);
    static std::shared_ptr<SpriteAtlas> LoadAtlas(std::string_view address, std::string_view where);
    // A sprite of an atlas by name.
    static std::shared_ptr<Sprite> LoadAtlasSprite(std::string_view atlasAddress, std::string_view spriteName,
                                                   std::string_view where);
    static std::shared_ptr<Material> LoadMaterial(std::string_view address, std::string_view where);
    static std::shared_ptr<TemplateAsset> LoadTemplate(std::string_view address, std::string_view where);

private:
    template <class T>
    static std::shared_ptr<T> Load(std::string_view address, std::string_view kind, std::string_view where);
};

} // namespace engine

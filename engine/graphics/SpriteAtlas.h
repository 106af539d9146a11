#pragma once

#include "engine/content/Asset.h"
#include "engine/content/AssetLoadContext.h"
#include "engine/core/Signal.h"
#include "engine/graphics/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// Sprites by name, in the order the atlas lists them (that order numbers the inline sprites
// of rich text). Catalog type "Atlas".
class UIContent;

class SpriteAtlas : public Asset
{
public:
    SpriteAtlas(std::string name, std::vector<std::shared_ptr<Sprite>> sprites);

    const std::string& Name() const { return m_Name; }
    // nullptr when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    // nullptr when the index is out of range.
    std::shared_ptr<Sprite> GetSpriteAt(int index) const;
    int SpriteCount() const { return static_cast<int>(m_Sprites.size()); }
    const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return m_Sprites; }
    // True when the sprite is one of this atlas's (by identity).
    bool CanBindTo(const Sprite* sprite) const;

    // Raised when the content system has loaded an atlas, so images waiting for its sprites
    // can redraw.
    static Signal<UIContent, const SpriteAtlas&>& Registered();

    static std::shared_ptr<Asset> Load(const AssetLoadContext& context);

private:
    std::string m_Name;
    std::vector<std::shared_ptr<Sprite>> m_Sprites;
    std::map<std::string, std::size_t, std::less<>> m_ByName;
};

} // namespace engine

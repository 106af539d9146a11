/*
 * Holds sprites in listed order with a name index beside them, and loads such a set from JSON. The
 * constructor fills the vector and the map together, so each map value is a valid position in the
 * vector. Load reads the optional shared sheet and default pixel density first, because
 * SpriteDescription::FromJson needs both for each entry, then gives the surviving sprites to the
 * constructor.
 */
#include "engine/graphics/SpriteAtlas.h"

#include "engine/core/Log.h"
#include "engine/graphics/SpriteDescription.h"

#include <nlohmann/json.hpp>

namespace engine
{

SpriteAtlas::SpriteAtlas(std::string name, std::vector<std::shared_ptr<Sprite>> sprites)
    : m_Name(std::move(name))
{
    for (auto& sprite : sprites)
    {
        // Null and duplicate sprites take no index, so those after them move up.
        if (!sprite) continue;
        if (m_ByName.count(sprite->Name()) != 0)
        {
            Log::Error("SpriteAtlas '" + m_Name + "': sprite '" + sprite->Name() +
                       "' is listed twice; the first is kept");
            continue;
        }
        // The size before the push is the index the sprite is about to get. The name has to be
        // read before the pointer is moved away.
        m_ByName.emplace(sprite->Name(), m_Sprites.size());
        m_Sprites.push_back(std::move(sprite));
    }
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const
{
    const auto it = m_ByName.find(name);
    return it != m_ByName.end() ? m_Sprites[it->second] : nullptr;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSpriteAt(int index) const
{
    if (index < 0 || index >= SpriteCount()) return nullptr;
    return m_Sprites[static_cast<std::size_t>(index)];
}

bool SpriteAtlas::CanBindTo(const Sprite* sprite) const
{
    if (sprite == nullptr) return false;
    // Compares pointers, so a sprite of the same name from another atlas does not match.
    for (const auto& own : m_Sprites)
        if (own.get() == sprite) return true;
    return false;
}

Signal<UIContent, const SpriteAtlas&>& SpriteAtlas::Registered()
{
    // One signal shared by all atlases, created on first use.
    static Signal<UIContent, const SpriteAtlas&> handlers;
    return handlers;
}

std::shared_ptr<Asset> SpriteAtlas::Load(const AssetLoadContext& context)
{
    const std::string text(context.bytes.begin(), context.bytes.end());
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        Log::Error("Atlas '" + context.address + "': the file is not a JSON object");
        return nullptr;
    }
    const auto spritesIt = json.find("sprites");
    if (spritesIt == json.end() || !spritesIt->is_array())
    {
        Log::Error("Atlas '" + context.address + "': it has no 'sprites' array");
        return nullptr;
    }
    float ppu = 100.0f;
    if (const auto it = json.find("pixelsPerUnit"); it != json.end())
    {
        if (it->is_number() && it->get<float>() > 0.0f)
            ppu = it->get<float>();
        else
            Log::Error("Atlas '" + context.address + "': 'pixelsPerUnit' is not a positive number; 100 used");
    }
    std::shared_ptr<Texture2D> sheet;
    if (const auto it = json.find("texture"); it != json.end())
    {
        // A 'texture' that is present but unusable fails the whole atlas. One that is absent
        // leaves the sheet null, and entries must then bring their own file or be placeholders.
        if (!it->is_string())
        {
            Log::Error("Atlas '" + context.address + "': 'texture' is not a text");
            return nullptr;
        }
        int width = 0;
        int height = 0;
        const std::string file = it->get<std::string>();
        if (!SpriteDescription::ImageSize(file, context.address, width, height)) return nullptr;
        sheet = std::make_shared<Texture2D>(context.address, file, width, height);
    }
    std::string name = context.address;
    if (const auto it = json.find("name"); it != json.end() && it->is_string()) name = it->get<std::string>();

    std::vector<std::shared_ptr<Sprite>> sprites;
    // An unusable entry is dropped without failing the atlas, which lowers the index of the
    // sprites after it.
    for (const auto& entry : *spritesIt)
        if (auto sprite = SpriteDescription::FromJson(entry, sheet, ppu, context.address))
            sprites.push_back(std::move(sprite));
    auto atlas = std::make_shared<SpriteAtlas>(std::move(name), std::move(sprites));
    // Handlers run after the loader returns the atlas to the content system, on its pump.
    return atlas;
}

} // namespace engine

/*
 * Loads UI assets by address, blocking until each is ready, and turns failures into a log message
 * and a null result. The typed loaders share Load, which checks the content system, then the
 * catalog, then the loaded asset, so each failure has its own message. An atlas sprite takes two
 * steps: load the atlas, then ask it for the name. The where text only labels the messages.
 */
#include "engine/ui/UIAssetLookup.h"

#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAtlas.h"

namespace engine
{

template <class T>
std::shared_ptr<T> UIAssetLookup::Load(std::string_view address, std::string_view kind,
                                       std::string_view where)
{
    // Shared start of the messages, for example: Menu: sprite 'ok'.
    const std::string what =
        std::string(where) + ": " + std::string(kind) + " '" + std::string(address) + "'";
    // Comes first so that the catalog is not queried before the content system is initialised.
    if (!ContentSystem::IsInitialized())
    {
        Log::Error(what + " cannot load: the content system is not initialised");
        return nullptr;
    }
    if (!ContentSystem::Exists(address))
    {
        Log::Error(what + " is not in the catalog");
        return nullptr;
    }
    const ContentHandle<T> handle = ContentSystem::LoadSync<T>(address);
    // Taken before the release below, so the asset already has an owner when the handle gives up
    // its reference.
    std::shared_ptr<T> asset = handle.Result();
    // The shared pointer keeps the asset; the cache reference is not needed.
    handle.Release();
    if (!asset) Log::Error(what + " did not load");
    return asset;
}

std::shared_ptr<Sprite> UIAssetLookup::LoadSprite(std::string_view address, std::string_view where)
{
    return Load<Sprite>(address, "sprite", where);
}

std::shared_ptr<SpriteAtlas> UIAssetLookup::LoadAtlas(std::string_view address, std::string_view where)
{
    return Load<SpriteAtlas>(address, "atlas", where);
}

std::shared_ptr<Sprite> UIAssetLookup::LoadAtlasSprite(std::string_view atlasAddress,
                                                       std::string_view spriteName, std::string_view where)
{
    const std::shared_ptr<SpriteAtlas> atlas = LoadAtlas(atlasAddress, where);
    // LoadAtlas has already logged the reason, so nothing is added here.
    if (!atlas) return nullptr;
    std::shared_ptr<Sprite> sprite = atlas->GetSprite(spriteName);
    if (!sprite)
        Log::Error(std::string(where) + ": atlas '" + std::string(atlasAddress) + "' has no sprite '" +
                   std::string(spriteName) + "'");
    return sprite;
}

std::shared_ptr<Material> UIAssetLookup::LoadMaterial(std::string_view address, std::string_view where)
{
    return Load<Material>(address, "material", where);
}

std::shared_ptr<TemplateAsset> UIAssetLookup::LoadTemplate(std::string_view address, std::string_view where)
{
    return Load<TemplateAsset>(address, "template", where);
}

} // namespace engine

/*
 * Keeps one shared sprite atlas per type in a process-wide map and hands out sprites from it. The
 * asynchronous start-up load and the on-demand load both store through Cache, which lets the first
 * atlas of a type win. Lookups read the same map, so a sprite request made before start-up loading
 * ends loads its atlas itself. The map has no lock, so loader callbacks and callers must not touch
 * it at the same time.
 */
#include "tables/rules/GameHelperAtlas.h"

#include "core/ActionExtentions.h"
#include "core/assets/IResLoader.h"
#include "core/helpers/GameHelperFormat.h"
#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAtlas.h"

#include <map>
#include <memory>
#include <string>

namespace GameHelper
{
namespace
{

// atlasMap: one atlas per type, filled once.
std::map<GameEnum::AtlasType, std::shared_ptr<engine::SpriteAtlas>>& AtlasMap()
{
    // A function-local static is built on first use, so the map exists even for a caller that runs
    // during static initialisation.
    static std::map<GameEnum::AtlasType, std::shared_ptr<engine::SpriteAtlas>> atlasMap;
    return atlasMap;
}

// Caches the atlas unless its type already has one (a second load of a cached type keeps the
// first atlas, so sprites handed out earlier stay the cache's).
void Cache(GameEnum::AtlasType atlasType, std::shared_ptr<engine::SpriteAtlas> atlas)
{
    AtlasMap().emplace(atlasType, std::move(atlas));
}

} // namespace

std::string_view AtlasAddress(GameEnum::AtlasType atlasType)
{
    for (const auto& [type, address] : SpriteAtlas2StrDic)
        if (type == atlasType) return address;
    // An empty view marks a type without an address; the on-demand load tests for it before asking
    // the loader.
    return {};
}

void InitAtlasAsync(LumoFrameWork::IResLoader* loader, engine::Action<> finish)
{
    if (loader == nullptr)
    {
        engine::Log::Error("GameHelper.InitAtlasAsync: no loader; the atlases are not loaded");
        // Returns without calling finish, so a caller waiting on it gets no signal beyond the log.
        return;
    }
    // Counted per request, so two requests each see all of their own atlases arrive.
    auto arrived = std::make_shared<std::size_t>(0);
    for (const GameEnum::AtlasType atlasType : _atlasTypes)
    {
        const std::string address(AtlasAddress(atlasType));
        // The callbacks capture by value because they can run after this function has returned;
        // the shared counter lives as long as a callback still holds it.
        loader->LoadAsync<engine::SpriteAtlas>(
            address,
            [atlasType, address, arrived, finish](std::shared_ptr<engine::SpriteAtlas> atlas)
            {
                if (!atlas)
                {
                    engine::Log::Error("GameHelper.InitAtlasAsync: atlas \"" + address + "\" arrived empty");
                    return;
                }
                // Stored before counting, so by the time finish runs all three types are in the
                // cache.
                Cache(atlasType, std::move(atlas));
                // With three types, the first two arrivals raise the counter to 1 and 2 and the
                // third reaches 3 and calls finish. Types that were already cached count as well.
                if (++*arrived == _atlasTypes.size()) ActionExtentions::SafeInvoke(finish);
            },
            false,
            [address]
            { engine::Log::Error("GameHelper.InitAtlasAsync: atlas \"" + address + "\" failed to load"); });
    }
}

std::shared_ptr<engine::SpriteAtlas> GetSpriteAtlas(GameEnum::AtlasType atlasType)
{
    const auto it = AtlasMap().find(atlasType);
    return it == AtlasMap().end() ? nullptr : it->second;
}

std::shared_ptr<engine::Sprite> GetSpriteAtlas(LumoFrameWork::IResLoader* loader, std::string_view name,
                                               GameEnum::AtlasType atlasType)
{
    std::shared_ptr<engine::SpriteAtlas> atlas = GetSpriteAtlas(atlasType);
    if (!atlas)
    {
        const std::string_view address = AtlasAddress(atlasType);
        if (loader == nullptr || address.empty())
        {
            engine::Log::Error("GameHelper.GetSpriteAtlas: atlas " +
                               std::to_string(static_cast<int>(atlasType)) +
                               " is not cached and can't be loaded");
            return nullptr;
        }
        // Blocks until the atlas is there, since the caller needs the sprite as the return value.
        atlas = loader->Load<engine::SpriteAtlas>(address);
        if (!atlas) return nullptr;
        // Passes a copy of the pointer, not a move, because the atlas is still used below.
        Cache(atlasType, atlas);
    }
    return atlas->GetSprite(name);
}

void ClearAtlasCache()
{
    // Drops only the cache's references: atlases that callers hold stay alive, and a load still
    // under way can fill its type again.
    AtlasMap().clear();
}

} // namespace GameHelper

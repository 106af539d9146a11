#pragma once

#include "core/GameEnum.h"
#include "engine/core/Action.h"

#include <array>
#include <memory>
#include <string_view>

namespace engine
{
class Sprite;
class SpriteAtlas;
} // namespace engine

namespace LumoFrameWork
{
class IResLoader;
}

// The cache of the game's three sprite atlases, kept for the run.
namespace GameHelper
{

// The atlases loaded at start, in this order.
inline constexpr std::array<GameEnum::AtlasType, 3> _atlasTypes{
    GameEnum::AtlasType::Chapter, GameEnum::AtlasType::Icon, GameEnum::AtlasType::Shop};

// The address of an atlas ("Icon", "Shop", "Chapter").
std::string_view AtlasAddress(GameEnum::AtlasType atlasType);

// Loads every atlas of _atlasTypes asynchronously and caches each that arrives; finish (when
// given) runs once all of them have. An atlas that cannot be had is logged and not counted, so
// finish is then not called by this request.
void InitAtlasAsync(LumoFrameWork::IResLoader* loader, engine::Action<> finish = {});
// The cached atlas of the type, or nullptr.
std::shared_ptr<engine::SpriteAtlas> GetSpriteAtlas(GameEnum::AtlasType atlasType);
// The sprite of that name in the type's atlas, loading and caching the atlas at once when it is
// not cached yet; nullptr when the atlas can't be had or has no such sprite.
std::shared_ptr<engine::Sprite> GetSpriteAtlas(LumoFrameWork::IResLoader* loader, std::string_view name,
                                               GameEnum::AtlasType atlasType);
// Empties the cache (a new run in the same process, tests).
void ClearAtlasCache();

} // namespace GameHelper

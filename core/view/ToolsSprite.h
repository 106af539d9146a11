#pragma once

#include "core/GameEnum.h"
#include "engine/core/Action.h"

#include <memory>
#include <string>

namespace engine
{
class Sprite;
}

// Sprites loaded by address. The callback runs on a later frame when the load succeeds and is
// not called when it fails.
namespace Tools
{

using SpriteCallBack = engine::Action<std::shared_ptr<engine::Sprite>>;

// The sprite of that name in the atlas of spType ("Icon", "Shop", "Chapter"); the callback gets
// nullptr when the atlas has no such sprite.
void SetSprite(GameEnum::AtlasType spType, const std::string& name, SpriteCallBack callback);

// The sprite at address name.
void SetBgSprite(const std::string& name, SpriteCallBack callback);

} // namespace Tools

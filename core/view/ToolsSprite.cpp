#include "core/view/ToolsSprite.h"

#include "core/helpers/ToolsDebugLog.h"
#include "engine/content/ContentSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAtlas.h"

#include <string_view>

namespace Tools
{

namespace
{

// Logged on the silent debug channel when a load cannot even start; the content system logs
// its own error for the failed load.
void NoteUnstartable(std::string_view address)
{
    if (!engine::ContentSystem::IsInitialized() || !engine::ContentSystem::Exists(address))
        Log(" the assressable load faild , name === " + std::string(address));
}

} // namespace

void SetSprite(GameEnum::AtlasType spType, const std::string& name, SpriteCallBack callback)
{
    const std::string address(GameEnum::ToString(spType));
    NoteUnstartable(address);
    const auto handle = engine::ContentSystem::LoadAsync<engine::SpriteAtlas>(address);
    handle.OnCompleted(
        [name, callback](const engine::ContentHandle<engine::SpriteAtlas>& done)
        {
            // The sprite keeps its texture alive, so the atlas reference can go back at once.
            if (const auto atlas = done.Result()) callback(atlas->GetSprite(name));
            done.Release();
        });
}

void SetBgSprite(const std::string& name, SpriteCallBack callback)
{
    NoteUnstartable(name);
    const auto handle = engine::ContentSystem::LoadAsync<engine::Sprite>(name);
    handle.OnCompleted(
        [callback](const engine::ContentHandle<engine::Sprite>& done)
        {
            if (const auto sprite = done.Result()) callback(sprite);
            done.Release();
        });
}

} // namespace Tools

/*
 * Adds the screen's extra height to the scroll view once, at Start: a ratio of 2 adds 2 * 1080 -
 * 1920 = 240 units.
 */
#include "ui/widgets/layout/CustomScrollViewAdapter.h"

#include "core/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

void CustomScrollViewAdapter::Start()
{
    scrollViewRect = GetGameObject()->GetRectTransform();
    if (scrollViewRect == nullptr) return;
    const float extraHeight = LumoFrameWork::GameConfig::GetCurScreenRatio() * 1080.0f - 1920.0f;
    const engine::Vector2 size = scrollViewRect->SizeDelta();
    scrollViewRect->SetSizeDelta({size.x, size.y + extraHeight});
}

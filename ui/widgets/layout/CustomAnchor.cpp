/*
 * Shifts an element once, at Start, from its layout position by the screen's extra size in the
 * direction of Dir. At a ratio of 2 the extra height is 2 * 1080 - 1920 = 240.
 */
#include "ui/widgets/layout/CustomAnchor.h"

#include "core/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

void CustomAnchor::Start()
{
    selfRect = GetGameObject()->GetRectTransform();
    const engine::Vector3 local = GetTransform()->LocalPosition();
    float x = local.x;
    float y = local.y;
    const float extraHeight = LumoFrameWork::GameConfig::GetCurScreenRatio() * 1080.0f - 1920.0f;
    // Computed from the standard ratio this is 0 in single precision: only the depth changes.
    const float extraWidth = 1920.0f / LumoFrameWork::GameConfig::GetStandardScreenRatio() - 1080.0f;
    switch (Dir)
    {
    case Direct::Top:
        y += extraHeight;
        break;
    case Direct::Bottom:
        y -= extraHeight;
        break;
    case Direct::Left:
        x -= extraWidth;
        break;
    case Direct::Right:
        x += extraWidth;
        break;
    default:
        // Any other direction leaves the position, including its depth, untouched.
        return;
    }
    GetTransform()->SetLocalPosition({x, y, 0.0f});
}

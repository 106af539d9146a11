/*
 * Decides whether a touch hits the image by the alpha of the sprite under it.
 * IsRaycastLocationValid settles the cases that need no pixel first, then takes the screen point
 * into the rectangle, through MapCoordinate into sprite pixels, and from there into texture
 * coordinates for sampling. MapCoordinate undoes the nine-slice stretching, using the same
 * adjusted borders as the mesh.
 */
#include "ui/widgets/image/ChildImage.h"

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace
{

// Position of value between a and b, clamped to 0..1. Equal ends give 0 rather than a division by
// zero.
float InverseLerp(float a, float b, float value)
{
    return a != b ? std::clamp((value - a) / (b - a), 0.0f, 1.0f) : 0.0f;
}

} // namespace

// Expects a point measured from the rectangle's lower left corner and an active sprite, which it
// dereferences unchecked. Each axis is mapped on its own. Example at one pixel per unit, with a
// rectangle 300 wide, a sprite 100 wide and borders of 20: 10 stays 10, 290 becomes 90, and 150
// lies halfway through the middle, so it becomes 20 + 60 * 0.5 = 50.
engine::Vector2 ChildImage::MapCoordinate(engine::Vector2 local, const engine::Rect& rect) const
{
    const engine::Sprite& sprite = *overrideSprite();
    const engine::Rect spriteRect = sprite.Rect();
    const engine::Vector4 raw = sprite.Border();
    const engine::Vector4 border = GetAdjustedBorders(raw / pixelsPerUnit(), rect);
    float point[2] = {local.x, local.y};
    const float size[2] = {rect.width, rect.height};
    const float spriteSize[2] = {spriteRect.width, spriteRect.height};
    const float low[2] = {border.x, border.y};
    const float high[2] = {border.z, border.w};
    const float rawLow[2] = {raw.x, raw.y};
    const float rawHigh[2] = {raw.z, raw.w};
    for (int axis = 0; axis < 2; ++axis)
    {
        if (point[axis] <= low[axis]) continue;
        if (size[axis] - point[axis] <= high[axis])
        {
            // Within the high border the distance to the far edge is kept, because that border is
            // not stretched.
            point[axis] -= size[axis] - spriteSize[axis];
            continue;
        }
        const float t = InverseLerp(low[axis], size[axis] - high[axis], point[axis]);
        point[axis] = rawLow[axis] + (spriteSize[axis] - rawHigh[axis] - rawLow[axis]) * t;
    }
    return {point[0], point[1]};
}

bool ChildImage::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera)
{
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    // No alpha within 0..1 can reach such a threshold, so the touch misses without sampling.
    if (alphaHitTestMinimumThreshold > 1.0f) return false;
    if (overrideSprite() == nullptr) return true;
    const engine::Sprite& sprite = *overrideSprite();

    engine::Vector2 local;
    const engine::RectTransform* rectTransform = GetRectTransform();
    if (rectTransform == nullptr || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                        rectTransform, screenPoint, eventCamera, local))
        return false;
    const engine::Rect rect = GetPixelAdjustedRect();
    // The local point is relative to the pivot; this moves its origin to the lower left corner.
    // With a pivot of 0.5 and a width of 200, -100 becomes 0.
    local.x += rectTransform->Pivot().x * rect.width;
    local.y += rectTransform->Pivot().y * rect.height;
    local = MapCoordinate(local, rect);

    const engine::Rect textureRect = sprite.TextureRect();
    const std::shared_ptr<engine::Texture2D>& texture = sprite.Texture();
    engine::Color sample;
    // Also guards the divisions below by the texture's and the texture rectangle's size.
    const bool readable = texture != nullptr && texture->Width() > 0 && texture->Height() > 0 &&
                          textureRect.width > 0.0f && textureRect.height > 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    if (readable)
    {
        const engine::Vector2 normalized{local.x / textureRect.width, local.y / textureRect.height};
        u = engine::MathF::Lerp(textureRect.XMin(), textureRect.XMax(), normalized.x) /
            static_cast<float>(texture->Width());
        v = engine::MathF::Lerp(textureRect.YMin(), textureRect.YMax(), normalized.y) /
            static_cast<float>(texture->Height());
        switch (m_FillDirection)
        {
        case FillDirection::Right:
            if (u > m_FillAmount) return false;
            break;
        case FillDirection::Left:
            if (1.0f - u > m_FillAmount) return false;
            break;
        case FillDirection::Up:
            if (v > m_FillAmount) return false;
            break;
        case FillDirection::Down:
            if (1.0f - v > m_FillAmount) return false;
            break;
        }
    }
    // The order matters: an unreadable texture may be null, and the short circuit keeps it from
    // being dereferenced. The touch then counts as a hit, so the image stays usable after the
    // error is logged.
    if (!readable || !texture->GetPixelBilinear(u, v, sample))
    {
        engine::Log::Error(
            "Using alphaHitTestMinimumThreshold greater than 0 on Image whose sprite texture cannot be read. "
            "The texture of " +
            DebugName() + " has no readable pixels." +
            " Also make sure to disable sprite packing for this sprite.");
        return true;
    }
    return sample.a >= alphaHitTestMinimumThreshold;
}

/*
 * Turns a sprite and its display settings into a mesh, layout sizes and an alpha hit test.
 * Changing a sprite marks everything dirty, while the settings that shape the mesh mark only the
 * vertices. OnPopulateMesh then picks the geometry by type. PixelsPerUnit links sprite pixels to
 * local units for the native size, the preferred sizes and the borders. The hit test goes the
 * other way, from a screen point through MapCoordinate to a texture pixel.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void Image::SetSprite(std::shared_ptr<engine::Sprite> sprite)
{
    // Compares pointers, so a sprite altered in place is not noticed here.
    if (m_Sprite == sprite) return;
    m_Sprite = std::move(sprite);
    SetAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<engine::Sprite> sprite)
{
    if (m_OverrideSprite == sprite) return;
    m_OverrideSprite = std::move(sprite);
    SetAllDirty();
}

void Image::SetType(ImageType type)
{
    if (m_Type == type) return;
    m_Type = type;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool value)
{
    if (m_PreserveAspect == value) return;
    m_PreserveAspect = value;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool value)
{
    if (m_FillCenter == value) return;
    m_FillCenter = value;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method)
{
    if (m_FillMethod == method) return;
    m_FillMethod = method;
    // An origin number has its meaning only within one fill method, so it starts over. Callers
    // that set both have to set the method first, or their origin is lost.
    m_FillOrigin = 0;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount)
{
    // NaN never compares equal, not even to itself, so a stored one would defeat the early return
    // below.
    const float clamped = std::isnan(amount) ? 0.0f : MathF::Clamp01(amount);
    if (m_FillAmount == clamped) return;
    m_FillAmount = clamped;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool value)
{
    if (m_FillClockwise == value) return;
    m_FillClockwise = value;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin)
{
    if (m_FillOrigin == origin) return;
    m_FillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float value)
{
    // Other methods divide by PixelsPerUnit(), so the multiplier must not make it zero or
    // negative.
    m_PixelsPerUnitMultiplier = std::max(0.01f, std::isnan(value) ? 0.01f : value);
    SetVerticesDirty();
}

// A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so 64 sprite pixels
// cover 32 local units. A missing sprite or canvas counts as 100.
float Image::PixelsPerUnit() const
{
    const float spritePixels = ActiveSprite() != nullptr ? ActiveSprite()->PixelsPerUnit() : 100.0f;
    const Canvas* canvas = GetCanvas();
    const float reference = canvas != nullptr ? canvas->ReferencePixelsPerUnit() : 100.0f;
    return spritePixels * m_PixelsPerUnitMultiplier / reference;
}

bool Image::HasBorder() const
{
    return ActiveSprite() != nullptr && ActiveSprite()->HasBorder();
}

void Image::SetNativeSize()
{
    const engine::Sprite* sprite = ActiveSprite();
    RectTransform* rect = GetRectTransform();
    if (sprite == nullptr || rect == nullptr) return;
    const float ppu = PixelsPerUnit();
    // With both anchors at one point the size delta is the full size; between stretched anchors it
    // would be added to their span.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({sprite->Rect().width / ppu, sprite->Rect().height / ppu});
    SetAllDirty();
}

// Sliced and tiled images can stretch or repeat their middle, so they ask only for the sprite's
// minimum size. Without a sprite the answer is 0, which still counts as a given value in the
// layout, unlike a negative one.
float Image::PreferredWidth() const
{
    const engine::Sprite* sprite = ActiveSprite();
    if (sprite == nullptr) return 0.0f;
    if (m_Type == ImageType::Sliced || m_Type == ImageType::Tiled)
        return sprite->MinSize().x / PixelsPerUnit();
    return sprite->Rect().width / PixelsPerUnit();
}

float Image::PreferredHeight() const
{
    const engine::Sprite* sprite = ActiveSprite();
    if (sprite == nullptr) return 0.0f;
    if (m_Type == ImageType::Sliced || m_Type == ImageType::Tiled)
        return sprite->MinSize().y / PixelsPerUnit();
    return sprite->Rect().height / PixelsPerUnit();
}

void Image::OnPopulateMesh(VertexHelper& mesh)
{
    const engine::Rect rect = GetPixelAdjustedRect();
    const engine::Sprite* sprite = ActiveSprite();
    const RectTransform* transform = GetRectTransform();
    const Vector2 pivot = transform != nullptr ? transform->Pivot() : Vector2::Half();
    // Without a sprite there is no border or tile to work with, so sliced and tiled fall back to a
    // simple rectangle. Filled stays, so that a flat colour can still be cut by the fill amount.
    switch (sprite != nullptr ? m_Type
                              : (m_Type == ImageType::Filled ? ImageType::Filled : ImageType::Simple))
    {
    case ImageType::Simple:
        ImageGeometry::Simple(mesh, rect, sprite, Color(), m_PreserveAspect, pivot);
        break;
    case ImageType::Sliced:
        ImageGeometry::Sliced(mesh, rect, sprite, Color(), m_FillCenter, PixelsPerUnit());
        break;
    case ImageType::Tiled:
        ImageGeometry::Tiled(mesh, rect, sprite, Color(), m_FillCenter, PixelsPerUnit());
        break;
    case ImageType::Filled:
        ImageGeometry::Filled(mesh, rect, sprite, Color(), m_FillMethod, m_FillAmount, m_FillOrigin,
                              m_FillClockwise, m_PreserveAspect, pivot);
        break;
    }
}

void Image::DecorateItem(DrawItem& item) const
{
    // Passes on the type as set, without the fallback that OnPopulateMesh uses when there is no
    // sprite.
    item.imageType = m_Type;
    item.fillMethod = m_FillMethod;
    item.fillAmount = m_FillAmount;
    item.fillOrigin = m_FillOrigin;
    item.fillClockwise = m_FillClockwise;
    item.fillCenter = m_FillCenter;
}

// Needs an active sprite, which the caller checks. The result is relative to the sprite's own
// rectangle, not to the texture.
Vector2 Image::MapCoordinate(Vector2 local, const engine::Rect& rect) const
{
    const engine::Sprite* sprite = ActiveSprite();
    const engine::Rect spriteRect = sprite->Rect();
    if (m_Type == ImageType::Simple || m_Type == ImageType::Filled || !sprite->HasBorder())
    {
        // Plain proportion: 50 in a rectangle 200 wide over a sprite of 64 pixels gives 16. An
        // empty side gives 0 instead of a division by zero.
        const float x = rect.width != 0.0f ? local.x * spriteRect.width / rect.width : 0.0f;
        const float y = rect.height != 0.0f ? local.y * spriteRect.height / rect.height : 0.0f;
        return {x, y};
    }
    const Vector4 border = sprite->Border();
    // Border widths exist in two units from here on: adjusted ones in local units to test the
    // point against, raw ones in sprite pixels to build the result.
    const Vector4 adjusted = ImageGeometry::AdjustBorders(border / PixelsPerUnit(), rect, rect);
    float point[2] = {local.x, local.y};
    const float size[2] = {rect.width, rect.height};
    const float spriteSize[2] = {spriteRect.width, spriteRect.height};
    const float low[2] = {adjusted.x, adjusted.y};
    const float high[2] = {adjusted.z, adjusted.w};
    const float rawLow[2] = {border.x, border.y};
    const float rawHigh[2] = {border.z, border.w};
    for (int axis = 0; axis < 2; ++axis)
    {
        if (point[axis] <= low[axis]) continue;
        if (size[axis] - point[axis] <= high[axis])
        {
            point[axis] -= size[axis] - spriteSize[axis];
            continue;
        }
        if (m_Type == ImageType::Sliced)
        {
            // The stretched middle maps by proportion. With size 200, sprite 64 and borders of 10,
            // point 100 is halfway along the span of 180 and becomes 10 + 44 * 0.5 = 32.
            const float span = size[axis] - high[axis] - low[axis];
            const float t = span > 0.0f ? (point[axis] - low[axis]) / span : 0.0f;
            point[axis] = rawLow[axis] + (spriteSize[axis] - rawHigh[axis] - rawLow[axis]) * t;
        }
        else
        {
            // The middle repeats, so the remainder finds the place within one tile. A sprite that
            // is all border has no tile, and fmod by zero would give NaN.
            const float tile = spriteSize[axis] - rawLow[axis] - rawHigh[axis];
            const float inside = point[axis] - low[axis];
            point[axis] = rawLow[axis] + (tile > 0.0f ? std::fmod(inside, tile) : 0.0f);
        }
    }
    return {point[0], point[1]};
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera)
{
    // At 0 or below every point passes without reading the texture. Above 1 no alpha could reach
    // the threshold, so the point is refused at once.
    if (m_AlphaHitThreshold <= 0.0f) return true;
    if (m_AlphaHitThreshold > 1.0f) return false;
    const engine::Sprite* sprite = ActiveSprite();
    // A flat colour has no transparent pixels to test.
    if (sprite == nullptr) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint,
                                                                  eventCamera, local))
        return false;
    const engine::Rect rect = GetPixelAdjustedRect();
    const Vector2 pivot = GetRectTransform()->Pivot();
    // The local point is measured from the pivot, while MapCoordinate counts from the bottom-left
    // corner. With pivot 0.5 and width 200, -100 becomes 0.
    local.x += pivot.x * rect.width;
    local.y += pivot.y * rect.height;
    const Vector2 pixel = MapCoordinate(local, rect);

    const auto& texture = sprite->Texture();
    const engine::Rect packed = sprite->TextureRect();
    // Adds the sprite's place in the texture, giving texture pixels that can be compared with the
    // packed rectangle.
    const float textureX = sprite->Rect().x + pixel.x;
    const float textureY = sprite->Rect().y + pixel.y;
    // The trimmed margins are transparent.
    if (textureX < packed.XMin() || textureX > packed.XMax() || textureY < packed.YMin() ||
        textureY > packed.YMax())
        return false;
    engine::Color sample;
    // The size checks come first because the sampling divides by width and height to get
    // coordinates from 0 to 1.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0 ||
        !texture->GetPixelBilinear(textureX / static_cast<float>(texture->Width()),
                                   textureY / static_cast<float>(texture->Height()), sample))
    {
        // Logged once per image, as this test can run for every pointer query. The flag is not
        // reset when the sprite changes.
        if (!m_ReadErrorLogged)
        {
            m_ReadErrorLogged = true;
            Log::Error("Using alphaHitTestMinimumThreshold greater than 0 on Image whose sprite texture "
                       "cannot be read. "
                       "Texture '" +
                       (texture ? texture->Name() : std::string("(none)")) + "' of '" + DebugName() +
                       "' has no readable pixels. Also make sure to disable sprite packing for this sprite.");
        }
        // An unreadable texture counts as hit, so the image keeps taking touches over its sprite
        // instead of going dead.
        return true;
    }
    return sample.a >= m_AlphaHitThreshold;
}

} // namespace engine

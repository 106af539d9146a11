/*
 * Keeps a sprite's size in step with its draw mode and turns the sprite into at most one draw
 * item. In Simple mode the size is read from the sprite; in the sized modes a stored size rules,
 * seeded from the sprite's bounds. Drawing lays a rectangle around the pivot in local units,
 * builds a plain or sliced mesh from it and fills in the item.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/ScreenMesh.h"

#include <algorithm>

namespace engine
{

void SpriteRenderer::SetSprite(std::shared_ptr<engine::Sprite> sprite)
{
    m_Sprite = std::move(sprite);
    // A zero size means none was chosen yet, as when the mode was set before the sprite. A size
    // already set survives a change of sprite.
    if (m_DrawMode != SpriteDrawMode::Simple && m_Size == Vector2{} && m_Sprite)
        m_Size = m_Sprite->BoundsSize();
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode)
{
    // Tests the old mode, so it must precede the assignment. Switching between Sliced and Tiled
    // keeps the stored size.
    if (m_DrawMode == SpriteDrawMode::Simple && mode != SpriteDrawMode::Simple && m_Sprite)
        m_Size = m_Sprite->BoundsSize();
    m_DrawMode = mode;
}

Vector2 SpriteRenderer::Size() const
{
    if (m_DrawMode == SpriteDrawMode::Simple) return m_Sprite ? m_Sprite->BoundsSize() : Vector2{};
    return m_Size;
}

void SpriteRenderer::SetSize(Vector2 size)
{
    m_Size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
}

void SpriteRenderer::AppendDrawItems(DrawList& list, const Matrix4x4& toScreen, const DrawOrder& order)
{
    if (!m_Sprite) return;
    const engine::Sprite& sprite = *m_Sprite;
    const float ppu = sprite.PixelsPerUnit();
    const engine::Rect full = sprite.Rect();
    const Vector2 pivot = sprite.Pivot();
    const bool sized = m_DrawMode != SpriteDrawMode::Simple;
    // A 200 by 100 pixel sprite at 100 pixels per unit is 2 by 1; with pivot (0.5, 0) its left
    // edge is at -1 and its bottom at 0.
    const Vector2 size = sized ? m_Size : Vector2{full.width / ppu, full.height / ppu};
    if (size.x <= 0.0f || size.y <= 0.0f) return;

    // The outer rectangle around the pivot, in local units.
    const float left = -pivot.x * size.x;
    const float bottom = -pivot.y * size.y;
    engine::Rect outer{left, bottom, size.x, size.y};
    const Vector4 padding = sprite.Padding();
    // Padding is in pixels, ordered left, bottom, right, top. With 20 pixels trimmed on the left,
    // the edge at -1 moves to -0.8. The sized modes ignore padding and fill the whole rectangle.
    if (!sized)
    {
        // Trimmed margins hold nothing: the packed area is drawn where it sits in the rectangle.
        outer = engine::Rect::MinMax(left + padding.x / ppu, bottom + padding.y / ppu,
                                     left + size.x - padding.z / ppu, bottom + size.y - padding.w / ppu);
    }

    const Matrix4x4 toLocalScreen = toScreen * GetTransform()->LocalToWorldMatrix();
    const Vector2 flip{m_FlipX ? -1.0f : 1.0f, m_FlipY ? -1.0f : 1.0f};
    ScreenMesh mesh(toLocalScreen, flip, m_Color);
    if (sized && sprite.HasBorder())
        mesh.AddSliced(outer, sprite.Border() / ppu, sprite.OuterUV(), sprite.InnerUV());
    else
        mesh.AddQuad(outer, sprite.OuterUV());

    DrawItem item = MakeItem(order);
    item.spriteName = sprite.Name();
    if (sprite.HasImageFile())
    {
        item.textureFile = sprite.Texture()->File();
        item.textureWidth = sprite.Texture()->Width();
        item.textureHeight = sprite.Texture()->Height();
    }
    item.placeholderColor = sprite.PlaceholderColor();
    item.color = m_Color;
    item.imageType = sized ? ImageType::Sliced : ImageType::Simple;
    item.border = sprite.Border();
    if (!mesh.MoveInto(item, outer)) return;
    list.Add(std::move(item));
}

} // namespace engine

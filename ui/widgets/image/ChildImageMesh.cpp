/*
 * Builds the mesh of a partly filled sprite image. OnPopulateMesh is the entry: without an active
 * sprite it leaves the work to the base class, otherwise GenerateSlicedFilledSprite clears the
 * mesh and emits either one quad or up to nine cells. Each cell gets its own local fill, worked
 * out from the overall fill fraction, and AddFilledQuad cuts the cell to it before adding
 * vertices. The cut points and corners pass through static arrays shared by all instances, so a
 * rebuild must finish before another one starts.
 */
#include "ui/widgets/image/ChildImage.h"

#include "engine/core/RectTransform.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/VertexHelper.h"

#include <cmath>

namespace
{
// Below this the bar draws nothing.
constexpr float MinFill = 0.001f;
} // namespace

void ChildImage::OnPopulateMesh(engine::VertexHelper& toFill)
{
    if (overrideSprite() == nullptr)
    {
        engine::MaskableGraphic::OnPopulateMesh(toFill);
        return;
    }
    GenerateSlicedFilledSprite(toFill);
}

// Borders are fitted with both the pixel-adjusted rectangle and the transform's own one; without a
// transform the adjusted rectangle stands in for both. The touch test calls this too, so that it
// sees the same borders as the mesh.
engine::Vector4 ChildImage::GetAdjustedBorders(engine::Vector4 border, const engine::Rect& adjustedRect) const
{
    const engine::RectTransform* rect = GetRectTransform();
    const engine::Rect own = rect != nullptr ? rect->Rect() : adjustedRect;
    return engine::ImageGeometry::AdjustBorders(border, adjustedRect, own);
}

void ChildImage::GenerateSlicedFilledSprite(engine::VertexHelper& toFill)
{
    // Cleared before the fill test, so that a bar which drops to nothing also loses the quads of
    // its last rebuild.
    toFill.Clear();
    if (m_FillAmount < MinFill) return;

    const engine::Sprite& sprite = *overrideSprite();
    const engine::Rect rect = GetPixelAdjustedRect();
    const engine::Vector4 outer = sprite.OuterUV();
    const engine::Vector4 padding = sprite.Padding();

    // Padding is applied here as a share of the sprite's size, since the whole sprite stretches
    // with the rectangle. With a sprite 100 wide, a left padding of 10 and a rectangle 200 wide,
    // the quad starts 20 in. A sprite size of zero would divide by zero, so it falls back to the
    // full rectangle.
    if (!hasBorder())
    {
        const float w = std::round(sprite.Rect().width);
        const float h = std::round(sprite.Rect().height);
        const engine::Vector4 v{rect.x + rect.width * (w > 0.0f ? padding.x / w : 0.0f),
                                rect.y + rect.height * (h > 0.0f ? padding.y / h : 0.0f),
                                rect.x + rect.width * (w > 0.0f ? (w - padding.z) / w : 1.0f),
                                rect.y + rect.height * (h > 0.0f ? (h - padding.w) / h : 1.0f)};
        AddFilledQuad(toFill, v, outer, m_FillAmount);
        return;
    }

    const float ppu = pixelsPerUnit();
    const engine::Vector4 inner = sprite.InnerUV();
    // Borders do not stretch with the rectangle, so they are turned from sprite pixels into local
    // units: 20 pixels at 2 pixels per unit take 10 units.
    const engine::Vector4 border = GetAdjustedBorders(sprite.Border() / ppu, rect);
    const engine::Vector4 margin = padding / ppu;

    // Four cut points per axis, from low to high: padding edge, inner border, inner border,
    // padding edge. They are measured from the rectangle's corner and shifted to its origin by the
    // loop below.
    s_SlicedVertices[0] = {margin.x, margin.y};
    s_SlicedVertices[3] = {rect.width - margin.z, rect.height - margin.w};
    s_SlicedVertices[1] = {border.x, border.y};
    s_SlicedVertices[2] = {rect.width - border.z, rect.height - border.w};
    for (engine::Vector2& slice : s_SlicedVertices)
    {
        slice.x += rect.x;
        slice.y += rect.y;
    }
    // Same indices as the cut points, so cell (x, y) spans entries x to x + 1 and y to y + 1 in
    // both arrays.
    s_SlicedUVs[0] = {outer.x, outer.y};
    s_SlicedUVs[1] = {inner.x, inner.y};
    s_SlicedUVs[2] = {inner.z, inner.w};
    s_SlicedUVs[3] = {outer.z, outer.w};

    const bool horizontal = m_FillDirection == FillDirection::Right || m_FillDirection == FillDirection::Left;
    const float a = horizontal ? s_SlicedVertices[0].x : s_SlicedVertices[0].y;
    const float b = horizontal ? s_SlicedVertices[3].x : s_SlicedVertices[3].y;
    // The fill runs over the drawn extent, without the padding. An empty extent keeps scale 1
    // instead of dividing by zero.
    const float scale = b - a > 0.0f ? 1.0f / (b - a) : 1.0f;
    const auto norm = [a, scale](float c) { return (c - a) * scale; };

    // Example for Right with an extent of 200 and borders of 20: the columns cover 0 to 0.1, 0.1
    // to 0.9 and 0.9 to 1. At a fill of 0.5 the first is whole, the second gets (0.5 - 0.1) / 0.8
    // = 0.5, and the third is skipped.
    for (int x = 0; x < 3; ++x)
    {
        for (int y = 0; y < 3; ++y)
        {
            if (!m_FillCenter && x == 1 && y == 1) continue;
            float start = 0.0f;
            float end = 0.0f;
            switch (m_FillDirection)
            {
            case FillDirection::Right:
                start = norm(s_SlicedVertices[x].x);
                end = norm(s_SlicedVertices[x + 1].x);
                break;
            case FillDirection::Left:
                // Measured from the far edge, so the cell's upper cut point gives the start: the
                // last column of that example covers 0 to 0.1.
                start = 1.0f - norm(s_SlicedVertices[x + 1].x);
                end = 1.0f - norm(s_SlicedVertices[x].x);
                break;
            case FillDirection::Up:
                start = norm(s_SlicedVertices[y].y);
                end = norm(s_SlicedVertices[y + 1].y);
                break;
            case FillDirection::Down:
                start = 1.0f - norm(s_SlicedVertices[y + 1].y);
                end = 1.0f - norm(s_SlicedVertices[y].y);
                break;
            }
            if (m_FillAmount <= start) continue;
            // A cell of no extent on the fill axis is whole once the fill has reached it.
            const float fill = end > start ? (m_FillAmount - start) / (end - start) : 1.0f;
            AddFilledQuad(toFill,
                          {s_SlicedVertices[x].x, s_SlicedVertices[y].y, s_SlicedVertices[x + 1].x,
                           s_SlicedVertices[y + 1].y},
                          {s_SlicedUVs[x].x, s_SlicedUVs[y].y, s_SlicedUVs[x + 1].x, s_SlicedUVs[y + 1].y},
                          fill);
        }
    }
}

// Cuts position and texture coordinates by the same fraction, which crops the picture instead of
// squeezing it. A fill of 1 or more means a whole cell, so callers need not clamp it.
void ChildImage::AddFilledQuad(engine::VertexHelper& toFill, engine::Vector4 position, engine::Vector4 uv,
                               float fill) const
{
    if (m_FillAmount < MinFill) return;
    if (fill < 1.0f)
    {
        switch (m_FillDirection)
        {
        case FillDirection::Right:
            position.z = position.x + (position.z - position.x) * fill;
            uv.z = uv.x + (uv.z - uv.x) * fill;
            break;
        case FillDirection::Left:
            position.x = position.z - (position.z - position.x) * fill;
            uv.x = uv.z - (uv.z - uv.x) * fill;
            break;
        case FillDirection::Down:
            position.y = position.w - (position.w - position.y) * fill;
            uv.y = uv.w - (uv.w - uv.y) * fill;
            break;
        default:
            position.w = position.y + (position.w - position.y) * fill;
            uv.w = uv.y + (uv.w - uv.y) * fill;
            break;
        }
    }
    s_Vertices[0] = {position.x, position.y, 0.0f};
    s_Vertices[1] = {position.x, position.w, 0.0f};
    s_Vertices[2] = {position.z, position.w, 0.0f};
    s_Vertices[3] = {position.z, position.y, 0.0f};
    s_UVs[0] = {uv.x, uv.y};
    s_UVs[1] = {uv.x, uv.w};
    s_UVs[2] = {uv.z, uv.w};
    s_UVs[3] = {uv.z, uv.y};
    const engine::Color color = Color();
    // Earlier cells already have vertices in the mesh, so the triangle indices are offset by their
    // count.
    const int first = toFill.CurrentVertCount();
    for (int i = 0; i < 4; ++i)
        toFill.AddVert(s_Vertices[static_cast<std::size_t>(i)], color, s_UVs[static_cast<std::size_t>(i)]);
    toFill.AddTriangle(first, first + 1, first + 2);
    toFill.AddTriangle(first + 2, first + 3, first);
}

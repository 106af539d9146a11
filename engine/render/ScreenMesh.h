#pragma once

#include "engine/core/Math.h"
#include "engine/core/Vector4.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine
{

struct DrawItem;
struct DrawVertex;

// Builds a world renderer's triangles in screen pixels: shapes are given in the renderer's
// local units (mirrored by `flip`) and taken to the screen by one matrix.
class ScreenMesh
{
public:
    ScreenMesh(const Matrix4x4& localToScreen, Vector2 flip, Color color);

    // A rectangle with texture coordinates (left, bottom, right, top).
    void AddQuad(const Rect& rect, const Vector4& uv);
    void AddQuad(const Rect& rect, const Vector4& uv, Color color);
    // Any four corners (bottom-left, top-left, top-right, bottom-right of the picture) over the
    // texture coordinates (left, bottom, right, top).
    void AddQuad(const std::array<Vector2, 4>& corners, const Vector4& uv, Color color);
    // A rectangle cut in nine keeping `border` (local units; x left, y bottom, z right, w top)
    // whole; borders wider than the rectangle shrink in proportion.
    void AddSliced(const Rect& rect, Vector4 border, const Vector4& outerUV, const Vector4& innerUV);
    // A segment `width` wide, from a to b.
    void AddLine(Vector2 a, Vector2 b, float width, Color color);

    bool Empty() const { return m_Vertices.empty(); }
    // Hands the triangles to the item with its corners (of `outline`) and bounds; false when
    // there is nothing, or nothing of it on the screen.
    bool MoveInto(DrawItem& item, const Rect& outline);

private:
    Vector2 ToScreen(Vector2 local) const;
    void Push(Vector2 local, Vector2 uv, Color color);

    Matrix4x4 m_ToScreen;
    Vector2 m_Flip;
    Color m_Color;
    std::vector<DrawVertex> m_Vertices;
    std::vector<std::uint32_t> m_Indices;
};

} // namespace engine

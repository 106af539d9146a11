/*
 * Collects the vertices and triangle indices of a draw item. Shapes are described in local units,
 * and Push mirrors and projects each corner as it is added, so the stored positions are already
 * screen pixels. Each quad or line adds four vertices and six indices, and AddSliced is made of
 * quads. MoveInto comes last: it measures the result, rejects it when it lies off the screen, and
 * otherwise moves the buffers into the item.
 */
#include "engine/render/ScreenMesh.h"

#include "engine/core/Screen.h"
#include "engine/graphics/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine
{

ScreenMesh::ScreenMesh(const Matrix4x4& localToScreen, Vector2 flip, Color color)
    : m_ToScreen(localToScreen), m_Flip(flip), m_Color(color)
{
}

Vector2 ScreenMesh::ToScreen(Vector2 local) const
{
    // Flipping mirrors about the local origin, not the shape's centre: with flip.x at -1, a span
    // from 2 to 5 becomes -5 to -2.
    return m_ToScreen.MultiplyPoint(Vector3{local.x * m_Flip.x, local.y * m_Flip.y, 0.0f}).XY();
}

void ScreenMesh::Push(Vector2 local, Vector2 uv, Color color)
{
    m_Vertices.push_back({ToScreen(local), uv, color});
}

void ScreenMesh::AddQuad(const Rect& rect, const Vector4& uv)
{
    AddQuad(rect, uv, m_Color);
}

void ScreenMesh::AddQuad(const Rect& rect, const Vector4& uv, Color color)
{
    // Indices count from the vertices already stored: a second quad starts at 4 and adds 4, 5, 6,
    // 6, 7, 4.
    const auto first = static_cast<std::uint32_t>(m_Vertices.size());
    Push({rect.XMin(), rect.YMin()}, {uv.x, uv.y}, color);
    Push({rect.XMin(), rect.YMax()}, {uv.x, uv.w}, color);
    Push({rect.XMax(), rect.YMax()}, {uv.z, uv.w}, color);
    Push({rect.XMax(), rect.YMin()}, {uv.z, uv.y}, color);
    for (const std::uint32_t index : {0u, 1u, 2u, 2u, 3u, 0u})
        m_Indices.push_back(first + index);
}

void ScreenMesh::AddQuad(const std::array<Vector2, 4>& corners, const Vector4& uv, Color color)
{
    const auto first = static_cast<std::uint32_t>(m_Vertices.size());
    Push(corners[0], {uv.x, uv.y}, color);
    Push(corners[1], {uv.x, uv.w}, color);
    Push(corners[2], {uv.z, uv.w}, color);
    Push(corners[3], {uv.z, uv.y}, color);
    for (const std::uint32_t index : {0u, 1u, 2u, 2u, 3u, 0u})
        m_Indices.push_back(first + index);
}

void ScreenMesh::AddSliced(const Rect& rect, Vector4 border, const Vector4& outerUV, const Vector4& innerUV)
{
    const float horizontal = border.x + border.z;
    // Shrinks both side borders by one factor so that they just meet: borders of 20 and 40 in a
    // width of 30 scale by 0.5 to 10 and 20, leaving no middle column. The test against zero keeps
    // the division defined.
    if (horizontal > rect.width && horizontal > 0.0f)
    {
        const float scale = rect.width / horizontal;
        border.x *= scale;
        border.z *= scale;
    }
    const float vertical = border.y + border.w;
    if (vertical > rect.height && vertical > 0.0f)
    {
        const float scale = rect.height / vertical;
        border.y *= scale;
        border.w *= scale;
    }
    const float xs[4] = {rect.XMin(), rect.XMin() + border.x, rect.XMax() - border.z, rect.XMax()};
    const float ys[4] = {rect.YMin(), rect.YMin() + border.y, rect.YMax() - border.w, rect.YMax()};
    // The texture cuts do not follow the shrinking above, so a squeezed border still shows its
    // whole part of the picture, only smaller.
    const float us[4] = {outerUV.x, innerUV.x, innerUV.z, outerUV.z};
    const float vs[4] = {outerUV.y, innerUV.y, innerUV.w, outerUV.w};
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            // Leaves out cells without area, such as those of a zero border or a middle that the
            // borders have used up.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            AddQuad(Rect::MinMax(xs[column], ys[row], xs[column + 1], ys[row + 1]),
                    {us[column], vs[row], us[column + 1], vs[row + 1]});
        }
    }
}

void ScreenMesh::AddLine(Vector2 a, Vector2 b, float width, Color color)
{
    const Vector2 along = b - a;
    const float length = along.Magnitude();
    // A segment without length has no direction, and the next line would divide by zero.
    if (length <= 0.0f) return;
    // The perpendicular of the segment, scaled to half the width: from (0, 0) to (10, 0) with
    // width 2 it is (0, 1), so the edges lie at y -1 and 1.
    const Vector2 side = Vector2{-along.y, along.x} * (width * 0.5f / length);
    const auto first = static_cast<std::uint32_t>(m_Vertices.size());
    Push(a - side, {0, 0}, color);
    Push(b - side, {0, 1}, color);
    Push(b + side, {1, 1}, color);
    Push(a + side, {1, 0}, color);
    for (const std::uint32_t index : {0u, 1u, 2u, 2u, 3u, 0u})
        m_Indices.push_back(first + index);
}

bool ScreenMesh::MoveInto(DrawItem& item, const Rect& outline)
{
    if (m_Vertices.empty()) return false;
    float minX = m_Vertices.front().position.x;
    float maxX = minX;
    float minY = m_Vertices.front().position.y;
    float maxY = minY;
    for (const DrawVertex& vertex : m_Vertices)
    {
        minX = std::min(minX, vertex.position.x);
        maxX = std::max(maxX, vertex.position.x);
        minY = std::min(minY, vertex.position.y);
        maxY = std::max(maxY, vertex.position.y);
    }
    // An infinite coordinate ends up in a minimum or maximum and rejects the whole mesh. The item
    // is still untouched here.
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
        return false;
    // Touching the screen's edge still counts as visible: a maxX of exactly 0 passes.
    if (maxX < 0.0f || maxY < 0.0f || minX > static_cast<float>(Screen::Width()) ||
        minY > static_cast<float>(Screen::Height()))
        return false;
    item.bounds = Rect::MinMax(minX, minY, maxX, maxY);
    // Taken from the outline rather than the vertices, in the same corner order as the quads, so
    // the outline must be in local units too.
    item.corners = {ToScreen({outline.XMin(), outline.YMin()}), ToScreen({outline.XMin(), outline.YMax()}),
                    ToScreen({outline.XMax(), outline.YMax()}), ToScreen({outline.XMax(), outline.YMin()})};
    item.vertices = std::move(m_Vertices);
    item.indices = std::move(m_Indices);
    // A moved-from vector has no guaranteed content; clearing makes Empty() true and lets the mesh
    // be filled again.
    m_Vertices.clear();
    m_Indices.clear();
    return true;
}

} // namespace engine

/*
 * Builds a triangle mesh in two lists, vertices and the indices that join them. Vertices have to
 * be in the list before a triangle can name them, and both quad overloads note the vertex count
 * first, so one mesh can hold many shapes.
 */
#include "engine/ui/VertexHelper.h"

#include "engine/core/Log.h"

#include <string>

namespace engine
{

void VertexHelper::Clear()
{
    // Both lists go together: indices left behind would point at vertices that are gone.
    m_Vertices.clear();
    m_Indices.clear();
}

void VertexHelper::AddVert(Vector3 position, engine::Color color, Vector2 uv)
{
    m_Vertices.push_back({position, color, uv});
}

void VertexHelper::AddTriangle(int a, int b, int c)
{
    // All three indices are tested before the first is stored, so the index count stays a multiple
    // of three.
    const int count = CurrentVertCount();
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
    {
        Log::Error("VertexHelper::AddTriangle: index out of range (" + std::to_string(count) + " vertices)");
        return;
    }
    m_Indices.push_back(static_cast<std::uint32_t>(a));
    m_Indices.push_back(static_cast<std::uint32_t>(b));
    m_Indices.push_back(static_cast<std::uint32_t>(c));
}

void VertexHelper::AddQuad(Vector2 positionMin, Vector2 positionMax, engine::Color color, Vector2 uvMin,
                           Vector2 uvMax)
{
    // With 4 vertices already in the mesh, start is 4 and the triangles become (4, 5, 6) and (6,
    // 7, 4).
    const int start = CurrentVertCount();
    AddVert({positionMin.x, positionMin.y, 0.0f}, color, {uvMin.x, uvMin.y});
    AddVert({positionMin.x, positionMax.y, 0.0f}, color, {uvMin.x, uvMax.y});
    AddVert({positionMax.x, positionMax.y, 0.0f}, color, {uvMax.x, uvMax.y});
    AddVert({positionMax.x, positionMin.y, 0.0f}, color, {uvMax.x, uvMin.y});
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddQuad(const UIVertex (&quad)[4])
{
    const int start = CurrentVertCount();
    for (const UIVertex& vertex : quad)
        AddVert(vertex);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int index) const
{
    // An index out of range leaves the caller's vertex as it was, without a log entry.
    if (index >= 0 && index < CurrentVertCount()) vertex = m_Vertices[static_cast<std::size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int index)
{
    if (index >= 0 && index < CurrentVertCount()) m_Vertices[static_cast<std::size_t>(index)] = vertex;
}

} // namespace engine

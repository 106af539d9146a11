#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine
{

struct UIVertex
{
    Vector3 position;
    engine::Color color = engine::Color::White();
    Vector2 uv;
};

// The mesh a graphic builds: vertices in the graphic's local space and triangles over them.
class VertexHelper
{
public:
    void Clear();
    int CurrentVertCount() const { return static_cast<int>(m_Vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(m_Indices.size()); }

    void AddVert(Vector3 position, engine::Color color, Vector2 uv);
    void AddVert(const UIVertex& vertex) { m_Vertices.push_back(vertex); }
    // Indices relative to the start of the mesh; out-of-range ones are refused (logged).
    void AddTriangle(int a, int b, int c);
    // An axis-aligned quad: vertices bottom-left, top-left, top-right, bottom-right, triangles
    // (0, 1, 2) and (2, 3, 0) from the first of them.
    void AddQuad(Vector2 positionMin, Vector2 positionMax, engine::Color color, Vector2 uvMin, Vector2 uvMax);
    // Any quad, vertices in that order.
    void AddQuad(const UIVertex (&quad)[4]);

    void PopulateUIVertex(UIVertex& vertex, int index) const;
    void SetUIVertex(const UIVertex& vertex, int index);

    const std::vector<UIVertex>& Vertices() const { return m_Vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_Indices; }

private:
    std::vector<UIVertex> m_Vertices;
    std::vector<std::uint32_t> m_Indices;
};

} // namespace engine

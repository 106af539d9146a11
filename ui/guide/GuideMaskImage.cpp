/*
 * Draws the guide's dark overlay as plain triangles that leave an opening, reading the opening
 * afresh from the material at each mesh build. Waking first secures a material of its own, so the
 * property names read later exist on an object no other graphic shares. A mesh build then converts
 * the hole into local space, fills full-width boxes below and above it, and closes the sides with
 * boxes or, for a circle, with stacked trapezoids. Every edge is clamped to the image's rectangle,
 * so a hole partly or wholly outside it needs no separate case.
 */
#include "ui/guide/GuideMaskImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

// Corners must run around the outline, since the two triangles share the diagonal from a to c. The
// start index is read before the vertices are added, so the quad can follow others in the same
// mesh.
void AddQuad(engine::VertexHelper& mesh, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
             engine::Vector2 d, engine::Color color)
{
    const int start = mesh.CurrentVertCount();
    for (engine::Vector2 p : {a, b, c, d})
        mesh.AddVert(engine::Vector3(p.x, p.y, 0.0f), color, engine::Vector2());
    mesh.AddTriangle(start, start + 1, start + 2);
    mesh.AddTriangle(start + 2, start + 3, start);
}

// An axis-aligned box, skipped when it has no area.
void AddBox(engine::VertexHelper& mesh, float x0, float y0, float x1, float y1, engine::Color color)
{
    if (x1 <= x0 || y1 <= y0) return;
    AddQuad(mesh, {x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, color);
}

} // namespace

void GuideMaskImage::Awake()
{
    engine::Image::Awake();
    EnsureOwnMaterial();
}

void GuideMaskImage::EnsureOwnMaterial()
{
    // A second run would swap out a material that the mask may already hold and tween, so the flag
    // lets only the first caller build one.
    if (m_OwnMaterial) return;
    m_OwnMaterial = true;
    std::shared_ptr<engine::Material> own;
    if (const auto& given = GetMaterial())
        own = std::make_shared<engine::Material>(*given);
    else
    {
        own = std::make_shared<engine::Material>(std::string(ShaderName), "GuideMask");
        // Only a newly made material takes blurRate; a copied one keeps the value it came with.
        own->SetFloat("_BlurRate", blurRate);
    }
    // Until a step places the hole, it lies off the screen.
    if (!own->HasProperty("_Center"))
        own->SetVector("_Center", engine::Vector4(-5000.0f, -5000.0f, 0.0f, 0.0f));
    SetMaterial(std::move(own));
}

bool GuideMaskImage::ReadHole(Hole& hole) const
{
    const auto& material = GetMaterial();
    if (!material || !material->HasProperty("_Center")) return false;
    const engine::Vector4 center = material->GetVector("_Center");
    const engine::Transform* self = GetTransform();
    const engine::Canvas* canvas = GetCanvas();
    const engine::Canvas* root = canvas != nullptr ? canvas->RootCanvas() : nullptr;
    const engine::Transform* space = root != nullptr ? root->GetTransform() : self;
    // The hole is given in the root canvas's space; draw it in ours.
    const engine::Vector3 local =
        self->InverseTransformPoint(space->TransformPoint({center.x, center.y, 0.0f}));
    const float selfScale = self->LossyScale().x;
    // Lengths need the ratio of the two world scales, as the point conversion covers the centre
    // alone. With a root scale of 0.01 and an own scale of 0.02 the ratio is 0.5, so a radius of
    // 100 becomes 50. A zero own scale falls back to 1 to avoid dividing by zero.
    const float scale = selfScale != 0.0f ? space->LossyScale().x / selfScale : 1.0f;
    hole.center = {local.x, local.y};
    hole.circle = material->GetFloat("_toggle") >= 0.5f;
    hole.radius = std::max(0.0f, material->GetFloat("_Radius") * scale);
    hole.size = {std::max(0.0f, material->GetFloat("_RectW") * scale),
                 std::max(0.0f, material->GetFloat("_RectH") * scale)};
    return true;
}

void GuideMaskImage::OnPopulateMesh(engine::VertexHelper& mesh)
{
    Hole hole;
    if (!ReadHole(hole))
    {
        // Without a hole to read, the image is drawn whole in the ordinary way.
        engine::Image::OnPopulateMesh(mesh);
        return;
    }
    mesh.Clear();
    const engine::Rect r = GetPixelAdjustedRect();
    const float x0 = r.XMin();
    const float x1 = r.XMax();
    const float y0 = r.YMin();
    const float y1 = r.YMax();
    const engine::Color color = Color();
    const float halfH = hole.circle ? hole.radius : hole.size.y / 2.0f;
    // For a hole far below the rectangle both values clamp to y0: the lower box has no area, the
    // upper one covers everything, and the method ends before the sides.
    const float bottom = std::clamp(hole.center.y - halfH, y0, y1);
    const float top = std::clamp(hole.center.y + halfH, y0, y1);
    // Below and above the hole, the full width.
    AddBox(mesh, x0, y0, x1, bottom, color);
    AddBox(mesh, x0, top, x1, y1, color);
    if (top <= bottom) return;
    if (!hole.circle)
    {
        const float left = std::clamp(hole.center.x - hole.size.x / 2.0f, x0, x1);
        const float right = std::clamp(hole.center.x + hole.size.x / 2.0f, x0, x1);
        AddBox(mesh, x0, bottom, left, top, color);
        AddBox(mesh, right, bottom, x1, top, color);
        return;
    }
    // Beside the circle: one trapezoid left and one right per band, their inner edges on the
    // circle's chords.
    const auto halfChord = [&hole](float y)
    {
        const float dy = y - hole.center.y;
        // Half the circle's width at height y: radius 100 and dy 60 give 80. Rounding can push the
        // difference just below zero at the rim, hence the floor before the root.
        return std::sqrt(std::max(0.0f, hole.radius * hole.radius - dy * dy));
    };
    for (int band = 0; band < CircleBands; ++band)
    {
        const float ya = bottom + (top - bottom) * static_cast<float>(band) / CircleBands;
        // The upper edge uses the same formula as the next band's lower edge, so neighbouring
        // bands meet without a gap. A full circle of radius 240 gives 48 bands of height 10.
        const float yb = bottom + (top - bottom) * static_cast<float>(band + 1) / CircleBands;
        const float ca = halfChord(ya);
        const float cb = halfChord(yb);
        const float la = std::clamp(hole.center.x - ca, x0, x1);
        const float lb = std::clamp(hole.center.x - cb, x0, x1);
        const float ra = std::clamp(hole.center.x + ca, x0, x1);
        const float rb = std::clamp(hole.center.x + cb, x0, x1);
        // One inner corner off the border is enough to draw, because the piece is then a triangle
        // that still has area.
        if (la > x0 || lb > x0) AddQuad(mesh, {x0, ya}, {x0, yb}, {lb, yb}, {la, ya}, color);
        if (ra < x1 || rb < x1) AddQuad(mesh, {ra, ya}, {rb, yb}, {x1, yb}, {x1, ya}, color);
    }
}

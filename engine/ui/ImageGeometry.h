#pragma once

#include "engine/core/Math.h"
#include "engine/core/Vector4.h"
#include "engine/graphics/ImageTypes.h"
#include "engine/ui/VertexHelper.h"

namespace engine
{

class Sprite;

// The meshes of an image, shared by every image-like graphic: a rectangle `rect` in local
// space, a sprite (or none: flat colour over the whole rectangle), the sprite's pixels per
// local unit `pixelsPerUnit`.
class ImageGeometry
{
public:
    // The area the sprite's pixels cover: the rectangle inset by the sprite's packing margins,
    // fitted to the sprite's aspect first when preserveAspect is set.
    static engine::Rect DrawingDimensions(const engine::Rect& rect, const Sprite* sprite, bool preserveAspect,
                                          Vector2 pivot);
    // Borders (x left, y bottom, z right, w top) made to fit `target`: first scaled by target /
    // own size per axis (when own is not empty), then shrunk in proportion where the two borders
    // of an axis would overlap.
    static Vector4 AdjustBorders(Vector4 border, const engine::Rect& target, const engine::Rect& own);

    static void Simple(VertexHelper& mesh, const engine::Rect& rect, const Sprite* sprite,
                       engine::Color color, bool preserveAspect, Vector2 pivot);
    static void Sliced(VertexHelper& mesh, const engine::Rect& rect, const Sprite* sprite,
                       engine::Color color, bool fillCenter, float pixelsPerUnit);
    static void Tiled(VertexHelper& mesh, const engine::Rect& rect, const Sprite* sprite, engine::Color color,
                      bool fillCenter, float pixelsPerUnit);
    static void Filled(VertexHelper& mesh, const engine::Rect& rect, const Sprite* sprite,
                       engine::Color color, FillMethod method, float amount, int origin, bool clockwise,
                       bool preserveAspect, Vector2 pivot);

    // Adds the part of the quad (positions and texture coordinates as left, bottom, right,
    // top) that a sector covers: apex, start angle and signed sweep in degrees (positive is
    // counterclockwise). Angles are measured in the unit square the quad maps to, so a quarter
    // turn from the centre of a wide quad reaches its corners. Used by the radial fills.
    static void AddSector(VertexHelper& mesh, Vector4 positions, Vector4 uvs, engine::Color color,
                          Vector2 apex, float startDegrees, float sweepDegrees);
};

} // namespace engine

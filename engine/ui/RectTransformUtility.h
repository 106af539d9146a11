#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine
{

class Camera;
class RectTransform;

// Conversions between screen points, world points and points inside UI rectangles. A null
// camera means screen space overlay: world x and y are screen pixels and rays run along +z.
class RectTransformUtility
{
public:
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
    // Where the ray through the screen point meets the rectangle's plane; false when it runs
    // along the plane (or the rectangle is collapsed to a line).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // The same point in the rectangle's local space (pivot at the origin).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);

    // As above, for a plane given by its local-to-world matrix (used by the UI pass, which has it).
    static bool ScreenPointToLocalPoint(const Matrix4x4& localToWorld, Vector2 screenPoint,
                                        const Camera* camera, Vector2& localPoint,
                                        Vector3* worldPoint = nullptr);
};

} // namespace engine

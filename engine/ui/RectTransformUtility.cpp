/*
 * Turns screen points into points on a rectangle's plane by casting a ray and intersecting it with
 * that plane. The rectangle queries reject a null rectangle, then hand its matrix to
 * ScreenPointToLocalPoint, which does the shared geometry; RectangleContainsScreenPoint adds the
 * bounds test in local space. The output points are written only when the result is true.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/RectTransform.h"
#include "engine/graphics/Camera.h"

#include <cmath>

namespace engine
{

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint)
{
    if (camera != nullptr) return camera->ScreenPointToRay(screenPoint);
    Ray ray;
    // Starts far back on z so that planes at ordinary depths lie ahead of the ray.
    ray.origin = {screenPoint.x, screenPoint.y, -100000.0f};
    ray.direction = Vector3::Forward();
    return ray;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint)
{
    if (camera != nullptr) return camera->WorldToScreenPoint(worldPoint).XY();
    return worldPoint.XY();
}

bool RectTransformUtility::ScreenPointToLocalPoint(const Matrix4x4& localToWorld, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint,
                                                   Vector3* worldPoint)
{
    const Vector3 origin = localToWorld.MultiplyPoint(Vector3::Zero());
    const Vector3 axisX = localToWorld.MultiplyVector(Vector3::Right());
    const Vector3 axisY = localToWorld.MultiplyVector(Vector3::Up());
    // Left unnormalised: its length cancels out in distance, and it is zero when the axes are
    // parallel or one is collapsed, which the facing test then catches.
    const Vector3 normal = Vector3::Cross(axisX, axisY);
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const float facing = Vector3::Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-12f) return false;
    const float distance = Vector3::Dot(origin - ray.origin, normal) / facing;
    const Vector3 hit = ray.GetPoint(distance);

    // Solve hit - origin = a * axisX + b * axisY in the plane (works whatever the z scale).
    const Vector3 offset = hit - origin;
    const float xx = Vector3::Dot(axisX, axisX);
    const float xy = Vector3::Dot(axisX, axisY);
    const float yy = Vector3::Dot(axisY, axisY);
    // Equals the squared length of normal, so it nears zero as the axes become parallel; the
    // division below needs it nonzero.
    const float det = xx * yy - xy * xy;
    if (std::fabs(det) < 1e-20f) return false;
    const float ox = Vector3::Dot(axisX, offset);
    const float oy = Vector3::Dot(axisY, offset);
    // Cramer's rule: for axes (2, 0, 0) and (0, 3, 0) and an offset of (4, 6, 0), det is 36, ox 8
    // and oy 18, giving (2, 2).
    localPoint = {(ox * yy - oy * xy) / det, (oy * xx - ox * xy) / det};
    if (worldPoint != nullptr) *worldPoint = hit;
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint)
{
    if (rect == nullptr) return false;
    Vector2 local;
    return ScreenPointToLocalPoint(rect->LocalToWorldMatrix(), screenPoint, camera, local, &worldPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint)
{
    if (rect == nullptr) return false;
    return ScreenPointToLocalPoint(rect->LocalToWorldMatrix(), screenPoint, camera, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera)
{
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    // A null rect has already returned false above, so it can be dereferenced here.
    return rect->Rect().Contains(local);
}

} // namespace engine

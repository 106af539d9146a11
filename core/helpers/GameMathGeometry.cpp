/*
 * Measures distances between points and maps positions between game, screen and UI rectangle
 * space. The plain distances and the range test build on the squared distance, so a root is taken
 * only where a real length is asked for. Nothing is stored here; the pointer conversion alone
 * depends on outside state, the current main camera.
 */
#include "core/helpers/GameMathGeometry.h"

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/graphics/Camera.h"

#include <cmath>

namespace GameMath
{

float D2xy(engine::Vector3 a, engine::Vector3 b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

float Dxy(engine::Vector3 a, engine::Vector3 b)
{
    return std::sqrt(D2xy(a, b));
}
bool AreInsideRangeXY(engine::Vector3 a, engine::Vector3 b, float r2)
{
    // Both sides are squared, so a range of 5 must be passed as 25; a point exactly on the edge
    // counts as inside.
    return D2xy(a, b) <= r2;
}
float D2(engine::Vector3 a, engine::Vector3 b)
{
    return (b - a).SqrMagnitude();
}
float D(engine::Vector3 a, engine::Vector3 b)
{
    return std::sqrt(D2(a, b));
}

engine::Vector3 ConvertToScreenSpace(engine::Vector3 simPos)
{
    return {simPos.x, simPos.y, ConvertToScreenSpaceZ(simPos.y)};
}
float ConvertToScreenSpaceZ(float y)
{
    return y / 100.0f;
}

engine::Vector3 ConvertPointerPosToGameSpace(engine::Vector3 pointerPos)
{
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr)
    {
        engine::Log::Error("GameMath.ConvertPointerPosToGameSpace: no main camera");
        return {};
    }
    return camera->ScreenToWorldPoint(pointerPos);
}

engine::Vector3 RectViewportToWorldPosition(const engine::RectTransform& rectTransform,
                                            engine::Vector2 viewPos)
{
    // Corners: bottom-left, top-left, top-right, bottom-right.
    const std::array<engine::Vector3, 4> corners = rectTransform.GetWorldCorners();
    // Each horizontal edge is interpolated by viewPos.x, then the two results by viewPos.y, so a
    // rotated rectangle works too; (0.5, 0.5) gives its centre.
    const engine::Vector3 bottom = corners[0] + (corners[3] - corners[0]) * viewPos.x;
    const engine::Vector3 top = corners[1] + (corners[2] - corners[1]) * viewPos.x;
    return bottom + (top - bottom) * viewPos.y;
}

} // namespace GameMath

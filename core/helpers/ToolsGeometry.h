#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine
{
class Transform;
}

// Facing angles, the point-in-rectangle test, the mirror test and point layouts.
namespace Tools
{

// Degrees in (0, 360] from point2 towards point1, growing counterclockwise from straight up:
// left 90, down 180, right 270, up 360.
float GetAngle(engine::Vector3 point1, engine::Vector3 point2);
// From the world position of startTrans towards that of targetTrans.
float GetAngle(const engine::Transform& startTrans, const engine::Transform& targetTrans);

// The z of (p1 - p2) x (p1 - p) in the xy plane.
float GetCross(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p);
// Whether targetPoint lies inside the rectangle or on its border.
bool InRect(engine::Vector3 centerPos, float height, float width, engine::Vector3 targetPoint);

// Whether a sprite at self looking at target is mirrored (self lies right of target).
bool NeedMarrior(engine::Vector3 self, engine::Vector3 target);
// The same along the target's own up direction.
bool NeedMarrior(engine::Vector3 self, const engine::Transform& target);

// count points on a heart curve around center; none for count <= 0.
std::vector<engine::Vector3> GetHeart(engine::Vector3 center, std::int32_t count, float xMax, float yMax,
                                      float y1, float y2, float y3);

// Point layouts around the view centred on viewCenter (the main camera's position), using the
// reference half-size 5.4 x 9.6 world units, the width scaled by GameEntry's ScreenRatio.
// count points scattered within radius of a spot just beyond the view's top-left corner.
std::vector<engine::Vector3> GetDiagonal(std::int32_t count, float radius, engine::Vector3 viewCenter);
// The same around the main camera (no points, logged, when there is none).
std::vector<engine::Vector3> GetDiagonal(std::int32_t count, float radius);
// count points in lineCount vertical lines, even lines above the view and odd ones below it,
// verticalDis apart. count must be a positive multiple of lineCount (else logged, no points).
std::vector<engine::Vector3> GetTopAndDown(std::int32_t count, std::int32_t lineCount, float verticalDis,
                                           engine::Vector3 viewCenter);
// The same around the main camera (no points, logged, when there is none).
std::vector<engine::Vector3> GetTopAndDown(std::int32_t count, std::int32_t lineCount, float verticalDis);

} // namespace Tools

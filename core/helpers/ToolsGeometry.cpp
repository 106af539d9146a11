/*
 * Computes facing angles, side and rectangle tests in the xy plane, and lists of points for
 * layouts. The tests rest on the sign of a cross product's z. The view-based layouts take the view
 * centre as an argument, and their shorter overloads fetch it from the main camera first. The
 * point lists they build have z = 0, whatever the centre's z is.
 */
#include "core/helpers/ToolsGeometry.h"

#include "core/helpers/ToolsRandom.h"
#include "core/world/GameEntry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace
{

// 180 divided by pi.
constexpr float RadiansToDegrees = 57.29578f;

// Half the reference screen in world units, as single-precision products of pixels and 0.01.
const float HalfWidth = 540.0f * 0.01f;
const float HalfHeight = 960.0f * 0.01f;

// The main camera's position; none (logged under the caller's name) without a main camera.
bool MainCameraPosition(const char* caller, engine::Vector3& position)
{
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr)
    {
        engine::Log::Error(std::string("Tools.") + caller + ": no main camera");
        return false;
    }
    position = camera->GetTransform()->Position();
    return true;
}

// Outside [-1, 1] acos returns NaN, which would spread into the angle.
float AcosDegrees(float cosine)
{
    // Rounding can push a unit dot product a hair past 1.
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * RadiansToDegrees;
}

} // namespace

namespace Tools
{

float GetAngle(engine::Vector3 point1, engine::Vector3 point2)
{
    const engine::Vector3 d = (point1 - point2).Normalized();
    const engine::Vector3 up = engine::Vector3::Up();
    // The z of this cross product is d.x, so this branch takes directions leaning left, where the
    // angle from up is already the result: straight left gives 90.
    if (engine::Vector3::Cross(d, up).z < 0) return AcosDegrees(engine::Vector3::Dot(d, up));
    // The right half, and the vertical itself, measure from down and add half a turn: down gives 0
    // + 180, right 90 + 180 and up 180 + 180.
    return AcosDegrees(engine::Vector3::Dot(d, engine::Vector3::Down())) + 180.0f;
}

float GetAngle(const engine::Transform& startTrans, const engine::Transform& targetTrans)
{
    return GetAngle(startTrans.Position(), targetTrans.Position());
}

// The sign tells on which side of the line through p1 and p2 the point p lies; 0 means on the
// line. Swapping p1 and p2 flips the sign.
float GetCross(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p)
{
    const engine::Vector3 a = p1 - p2;
    const engine::Vector3 b = p1 - p;
    return a.x * b.y - a.y * b.x;
}

bool InRect(engine::Vector3 centerPos, float height, float width, engine::Vector3 targetPoint)
{
    const float left = centerPos.x - width / 2;
    const float right = centerPos.x + width / 2;
    const float top = centerPos.y + height / 2;
    const float bottom = centerPos.y - height / 2;
    const engine::Vector3 tl{left, top, 0}, bl{left, bottom, 0}, br{right, bottom, 0}, tr{right, top, 0};
    // Opposite edges are walked in opposite directions, so a point between them gets the same sign
    // from both, and a border point gives 0. With centre 0, width 4 and height 2, the point (1, 0)
    // gives 6 * 2 = 12 for the left and right edges, while (3, 0) gives 10 * -2 = -20 and is
    // outside.
    return GetCross(tl, bl, targetPoint) * GetCross(br, tr, targetPoint) >= 0 &&
           GetCross(bl, br, targetPoint) * GetCross(tr, tl, targetPoint) >= 0;
}

bool NeedMarrior(engine::Vector3 self, engine::Vector3 target)
{
    // With equal x the product is 0, so a sprite straight above or below its target is not
    // mirrored.
    return engine::Vector3::Cross(self - target, engine::Vector3::Up()).z > 0;
}

bool NeedMarrior(engine::Vector3 self, const engine::Transform& target)
{
    // Using the target's up makes left and right turn with the target.
    return engine::Vector3::Cross(self - target.Position(), target.Up()).z > 0;
}

std::vector<engine::Vector3> GetHeart(engine::Vector3 center, std::int32_t count, float xMax, float yMax,
                                      float y1, float y2, float y3)
{
    std::vector<engine::Vector3> points;
    if (count <= 0) return points;
    points.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
    {
        // The product starts as a double, so i / count is no whole-number division. t stops one
        // step short of a full turn, which keeps the last point from repeating the first.
        const double t = 2 * std::numbers::pi * i / count;
        const double s = std::sin(t);
        const double x = s * s * s * xMax + center.x;
        const double y =
            (y1 * std::cos(t) - y2 * std::cos(2 * t) - y3 * std::cos(3 * t) - std::cos(4 * t)) * yMax +
            center.y;
        points.emplace_back(static_cast<float>(x), static_cast<float>(y), 0.0f);
    }
    return points;
}

std::vector<engine::Vector3> GetDiagonal(std::int32_t count, float radius, engine::Vector3 viewCenter)
{
    std::vector<engine::Vector3> points;
    if (count <= 0) return points;
    const float ratio = LumoFrameWork::GameEntry::ScreenRatio();
    // The spot sits radius outside both edges, so the scatter square only touches the view's
    // corner. With ratio 1, radius 2 and the centre at 0, the spot is (-7.4, 11.6), x runs from
    // about -9.4 to -5.4 and y from about 9.6 to 13.6.
    const float spotX = viewCenter.x - HalfWidth * ratio - radius;
    const float spotY = viewCenter.y + HalfHeight + radius;
    points.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
    {
        const float x = RandomFloat(spotX - radius, spotX + radius, false);
        const float y = RandomFloat(spotY - radius, spotY + radius, false);
        points.emplace_back(x, y, 0.0f);
    }
    return points;
}

std::vector<engine::Vector3> GetTopAndDown(std::int32_t count, std::int32_t lineCount, float verticalDis,
                                           engine::Vector3 viewCenter)
{
    std::vector<engine::Vector3> points;
    // The test for lineCount <= 0 must come first, as it keeps the remainder from dividing by
    // zero.
    if (lineCount <= 0 || count < lineCount || count % lineCount != 0)
    {
        engine::Log::Error("Tools.GetTopAndDown: " + std::to_string(count) + " points do not fill " +
                           std::to_string(lineCount) + " lines");
        return points;
    }
    const float ratio = LumoFrameWork::GameEntry::ScreenRatio();
    const std::int32_t perLine = count / lineCount;
    points.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
    {
        const std::int32_t line = i / perLine;
        // The lines split the width into lineCount + 1 equal gaps, leaving the side edges free: at
        // ratio 1, two lines stand 1.8 left and right of the centre.
        const float startX =
            viewCenter.x - HalfWidth * ratio +
            HalfWidth * ratio * 2.0f / static_cast<float>(lineCount + 1) * static_cast<float>(line + 1);
        // Both kinds of line are filled upwards, so an odd line starts its whole length below the
        // view. With 3 points per line, 1 apart, around 0, an even line has y = 9.6, 10.6, 11.6
        // and an odd one -12.6, -11.6, -10.6.
        const float startY = line % 2 == 0
                                 ? viewCenter.y + HalfHeight
                                 : viewCenter.y - HalfHeight - static_cast<float>(perLine) * verticalDis;
        points.emplace_back(startX, startY + static_cast<float>(i % perLine) * verticalDis, 0.0f);
    }
    return points;
}

std::vector<engine::Vector3> GetDiagonal(std::int32_t count, float radius)
{
    engine::Vector3 view;
    if (!MainCameraPosition("GetDiagonal", view)) return {};
    return GetDiagonal(count, radius, view);
}

std::vector<engine::Vector3> GetTopAndDown(std::int32_t count, std::int32_t lineCount, float verticalDis)
{
    engine::Vector3 view;
    if (!MainCameraPosition("GetTopAndDown", view)) return {};
    return GetTopAndDown(count, lineCount, verticalDis, view);
}

} // namespace Tools

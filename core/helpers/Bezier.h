#pragma once

#include "core/helpers/BerierPathData.h"
#include "core/helpers/BerierPathItem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class Transform;
}

// The authoring tool for curved paths: draws a cubic curve through the four child control
// objects and keeps the stored paths of "BezierPathConfig" in a working list.
class Bezier : public engine::Component
{
public:
    // The line the curve is drawn with. The engine has no line renderer, so the component keeps
    // its positions and sorting here for whatever draws them.
    struct Line
    {
        std::string sortingLayerName;
        std::int32_t sortingOrder = 0;
        std::vector<engine::Vector3> positions;
    };

    static constexpr std::size_t PointCount = 50;

    // Quadratic point (1-t)^2 p0 + 2(1-t)t p1 + t^2 p2.
    static engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                     engine::Vector3 p2);
    // Cubic point (1-t)^3 p0 + 3(1-t)^2 t p1 + 3(1-t) t^2 p2 + t^3 p3.
    static engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                     engine::Vector3 p2, engine::Vector3 p3);

    // Settings from the scene.
    std::string Name;
    std::int32_t PointNum = 0;
    std::string layerOrder;
    std::int32_t CurPointIndex = 0;
    bool Editor = false;

    // Working state.
    Line lineRenderer;
    std::array<engine::Transform*, 4> ControlPoints{};
    std::array<engine::Vector3, 4> controlPointsV3{};
    std::vector<engine::Vector3> Points;
    std::vector<BerierPathItem> PathDataArray;
    ::BerierPathData BerierPathData;

    void Start() override;

    // Reads the configuration again and rebuilds the working list from it.
    void UpdateData();
    void UpdateSelf();
    // Editor mode: 50 curve points at t = 0.02 .. 1 from the control objects; otherwise the
    // stored points of the current path.
    void DrawCurve();
    // Moves the control objects to the stored control points of the current path.
    void ResetCtrlPos();
    // Leaves editor mode and rebuilds the stored list from the working list, then writes it to
    // the resource and reads it back. When it cannot be written the rebuilt list is kept in
    // BerierPathData and the failure logged.
    void Save(bool deletePath);

private:
    bool ControlsComplete() const;
    BerierPathItem* CurrentPath();
};

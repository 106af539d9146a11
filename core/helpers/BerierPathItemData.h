#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

// One stored path of the "BezierPathConfig" resource.
struct BerierPathItemData
{
    std::int32_t PathId = 0;
    // The sampled points.
    std::vector<engine::Vector3> PathPoint = std::vector<engine::Vector3>(50);
    // The control points the path was drawn from.
    std::vector<engine::Vector3> CtrlPoint = std::vector<engine::Vector3>(4);
};

#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

// A path in the authoring component's working list.
struct BerierPathItem
{
    std::int32_t PathId = 0;
    std::vector<engine::Vector3> PathPoint = std::vector<engine::Vector3>(50);
};

/*
 * Points along the ray scale with direction's length, which is not normalised.
 */
#pragma once

#include "engine/core/Math.h"

namespace engine
{

struct Ray
{
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine

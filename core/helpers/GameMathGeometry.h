#pragma once

#include "engine/core/Math.h"

namespace engine
{
class RectTransform;
}

// Distances and the mapping of game positions to screen depth.
namespace GameMath
{

// Squared distance in the xy plane.
float D2xy(engine::Vector3 a, engine::Vector3 b);
float Dxy(engine::Vector3 a, engine::Vector3 b);
// Whether b lies within the squared range r2 of a in the xy plane.
bool AreInsideRangeXY(engine::Vector3 a, engine::Vector3 b, float r2);
// Squared distance in three dimensions.
float D2(engine::Vector3 a, engine::Vector3 b);
float D(engine::Vector3 a, engine::Vector3 b);

// (x, y, y / 100): the depth follows the height, so lower objects are drawn in front.
engine::Vector3 ConvertToScreenSpace(engine::Vector3 simPos);
float ConvertToScreenSpaceZ(float y);
// The world point under a screen position (pixels from the bottom-left, z the distance along
// the view), through the main camera; the zero vector, logged, when there is no main camera.
engine::Vector3 ConvertPointerPosToGameSpace(engine::Vector3 pointerPos);

// The world point at the relative position viewPos of a UI rectangle (0..1 spans it; values
// outside reach beyond it).
engine::Vector3 RectViewportToWorldPosition(const engine::RectTransform& rectTransform,
                                            engine::Vector2 viewPos);

} // namespace GameMath

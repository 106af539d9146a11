#pragma once

// Where a UI part stands on the screen, for the taps and the screenshots of the tests and the long
// runs: a point at a fraction of its rectangle (0,0 its lower left), seen through the camera of its
// root canvas (an overlay canvas's world is the screen).

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace testing_support
{

inline engine::Vector2 ScreenPoint(const engine::GameObject& part, float fx, float fy)
{
    const auto corners = part.GetRectTransform()->GetWorldCorners();
    const engine::Vector3 at = corners[0] + engine::Vector3((corners[2].x - corners[0].x) * fx,
                                                            (corners[2].y - corners[0].y) * fy, 0.0f);
    const engine::Canvas* canvas = part.GetComponentInParent<engine::Canvas>();
    const engine::Canvas* root = canvas != nullptr ? canvas->RootCanvas() : nullptr;
    const engine::Camera* camera = root != nullptr ? root->WorldCamera() : nullptr;
    if (camera == nullptr) return {at.x, at.y};
    return engine::RectTransformUtility::WorldToScreenPoint(camera, at);
}

} // namespace testing_support

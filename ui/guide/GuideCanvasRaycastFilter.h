#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IRaycastFilter.h"

#include <memory>

class GuideData;

// The overlay's touch gate: a touch inside the step's target passes to the control below,
// any other touch on the overlay's graphics is taken by the overlay.
class GuideCanvasRaycastFilter : public engine::Component, public engine::IRaycastFilter
{
public:
    // The step shown now; none before the first step.
    std::shared_ptr<GuideData> m_GuideData;

    // False (the touch passes) inside the target; true otherwise, and always for a step that
    // only shows a dialog or when there is no step.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) override;
    void SetData(const GuideData& guideData);
};

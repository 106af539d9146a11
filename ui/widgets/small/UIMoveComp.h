#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenHandle.h"

namespace engine
{
class RectTransform;
}

// Slides its element between where it started and EndLocalPos.
class UIMoveComp : public engine::Component
{
public:
    engine::Vector3 startPos;
    engine::RectTransform* selfRectTransform = nullptr;
    engine::AnimationCurve AnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float Duration = 0.3f;
    engine::Vector3 EndLocalPos;

    void Start() override;
    // true: from startPos to EndLocalPos; false: back. Each call starts over from its start.
    // done runs when the slide ends (not when a later call cuts it short).
    void Show(bool show, engine::Action<> done = {});

private:
    // Where the element stands when it is first started or first shown, whichever comes first: a
    // slide asked for before the start must not take a zero start.
    void TakeStart();

    engine::TweenHandle m_MoveTween;
    bool m_HasStart = false;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

// A flip-in: the element turns from 80 degrees about x back to upright.
class InfoRotateTweenComp : public engine::Component
{
public:
    float duration = 0.3f;
    engine::TweenHandle rotateTween;

    void Play();
    // Upright at once; a running flip is killed without completing.
    void Stop();
};

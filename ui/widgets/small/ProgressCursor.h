#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A marker that rides along a progress bar between two local positions.
class ProgressCursor : public engine::Component
{
public:
    engine::Vector3 StartPos;
    engine::Vector3 EndPos;

    void Start() override;
    // Local position StartPos + (EndPos - StartPos) × pro; pro is not clamped.
    void UpdatePos(float pro);
};

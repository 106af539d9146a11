#pragma once

#include "engine/core/Math.h"

namespace engine
{

enum class PointerPhase
{
    Down,
    Move,
    Up,
    Cancel
};

// One touch (or mouse) event. Screen pixels, origin at the bottom-left corner, y up, as the
// engine's screen space is everywhere.
struct PointerSample
{
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;
};

// Where a backend hands its pointer samples, each frame before the frame runs. The UI event
// system implements it.
class IInputSink
{
public:
    virtual ~IInputSink() = default;
    virtual void OnPointer(const PointerSample& sample) = 0;
};

} // namespace engine

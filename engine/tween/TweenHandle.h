#pragma once

#include "engine/tween/BasicTweenHandle.h"

namespace engine
{

// A kept reference to any tween (a sequence too), with chainable settings:
//   TweenHandle pop = DoScale(t, 1.0f, 0.3f).SetEase(Ease::InOutBack).SetAutoKill(false);
class TweenHandle final : public BasicTweenHandle<TweenHandle>
{
public:
    TweenHandle() = default;
    explicit TweenHandle(Tween* tween) : BasicTweenHandle(tween) {}
};

} // namespace engine

#pragma once

// The tests' taps: a real tap through the headless backend's input at the centre of a part as the
// screen shows it (through the camera of its root canvas), so it reaches whatever the event system
// finds there, as a finger would.

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "support/ScreenPoint.h"

#include <gtest/gtest.h>

namespace testing_support
{

// Taps the centre of the part; without a part nothing is tapped (false) and the test has a fatal
// failure, which a set-up that taps checks with HasFatalFailure().
inline bool TapCentre(engine::HeadlessBackend& backend, const engine::GameObject* part)
{
    if (part == nullptr)
    {
        [] { FAIL() << "no part to tap"; }();
        return false;
    }
    const engine::Vector2 at = ScreenPoint(*part, 0.5f, 0.5f);
    backend.Tap(at.x, at.y);
    return true;
}
inline bool TapCentre(engine::HeadlessBackend& backend, const engine::Component* part)
{
    return TapCentre(backend, part != nullptr ? part->GetGameObject() : nullptr);
}

// TapOn for a fixture with App() (a HeadlessApp) and RunFrames(int): the tap, then the frames the
// press, the button's tween and its cooldown take.
template <class Base, int Frames = 12> class TapsOn : public Base
{
protected:
    void TapOn(const engine::GameObject* part)
    {
        if (TapCentre(this->App().Backend(), part)) this->RunFrames(Frames);
    }
    void TapOn(const engine::Component* part)
    {
        if (TapCentre(this->App().Backend(), part)) this->RunFrames(Frames);
    }
};

} // namespace testing_support

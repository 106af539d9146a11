#pragma once

#include <cstdint>

class UIButton;

// How every screen takes the notifications (OnClickRefreshDataNotify) of a long-press button
// that buys a step per repeat: a tap is one step with its change; each repeat of a hold is one
// step without it; the release only ends the hold (the screen raises the change once for what the
// repeats bought), and the button's click that follows the release in the same frame is part of
// the hold, not a tap of its own.
class HoldPress
{
public:
    enum class Step
    {
        Tap,
        Repeat,
        Release,
        // The click that comes with a release.
        None
    };

    // What one notification (button, isPressing) is.
    Step Take(const UIButton* button, bool isPressing);
    // A repeat bought its step.
    void Bought() { ++m_HeldSteps; }
    // Steps bought by the hold under way (or by the one just released).
    int HeldSteps() const { return m_HeldSteps; }

private:
    std::int64_t m_ReleaseFrame = -1;
    int m_HeldSteps = 0;
    bool m_Holding = false;
};

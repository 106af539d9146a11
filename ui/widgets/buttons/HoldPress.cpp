/*
 * Sorts button notifications into repeats, releases, taps and the click trailing a release, using
 * the press flags and frame number.
 */
#include "ui/widgets/buttons/HoldPress.h"

#include "engine/core/Time.h"
#include "ui/widgets/buttons/UIButton.h"

HoldPress::Step HoldPress::Take(const UIButton* button, bool isPressing)
{
    if (isPressing)
    {
        if (!m_Holding) m_HeldSteps = 0;
        m_Holding = true;
        return Step::Repeat;
    }
    m_Holding = false;
    const std::int64_t frame = engine::Time::FrameCount();
    // The button raises the release before it clears its pressing state.
    if (button != nullptr && button->pressing && button->pressingExecuted)
    {
        m_ReleaseFrame = frame;
        return Step::Release;
    }
    // Returning before the reset keeps HeldSteps readable after the release.
    if (frame == m_ReleaseFrame) return Step::None;
    m_HeldSteps = 0;
    return Step::Tap;
}

/*
 * Limits the time and speed given to a playing entry and maps its running track time to a time
 * within the animation.
 */
#include "engine/skeleton/TrackEntry.h"

#include "engine/skeleton/Animation.h"

#include <cmath>

namespace engine
{

TrackEntry::TrackEntry(const Animation& animation, int trackIndex, bool loop)
    : m_Animation(&animation), m_TrackIndex(trackIndex), m_Loop(loop)
{
}

void TrackEntry::SetTrackTime(float time)
{
    if (!std::isfinite(time) || time < 0.0f) time = 0.0f;
    m_TrackTime = time;
    m_IncludeCurrentTime = true;
}

void TrackEntry::SetTimeScale(float scale)
{
    m_TimeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
}

float TrackEntry::AnimationTime() const
{
    const double duration = m_Animation->Duration();
    // Also keeps fmod from a zero divisor, which would give NaN.
    if (duration <= 0.0) return 0.0f;
    if (!m_Loop) return static_cast<float>(m_TrackTime < duration ? m_TrackTime : duration);
    // With a duration of 2, a track time of 5 gives 1, and exactly 4 gives 0 rather than the end.
    return static_cast<float>(std::fmod(m_TrackTime, duration));
}

bool TrackEntry::IsComplete() const
{
    return !m_Loop && m_TrackTime >= m_Animation->Duration();
}

} // namespace engine

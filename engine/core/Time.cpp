/*
 * Advances the scaled and unscaled clocks together once per BeginFrame. Real time is read from the
 * monotonic clock instead, so Reset does not affect it.
 */
#include "engine/core/Time.h"

#include "engine/core/Clock.h"

namespace engine
{

double Time::RealtimeSinceStartup()
{
    return static_cast<double>(Clock::MonotonicMilliseconds()) / 1000.0;
}

void Time::BeginFrame(float unscaledDelta)
{
    s_UnscaledDeltaTime = unscaledDelta;
    // At scale 0.5, a delta of 0.02 adds 0.02 to unscaled time and 0.01 to scaled time.
    s_DeltaTime = unscaledDelta * s_TimeScale;
    s_UnscaledTime += unscaledDelta;
    s_Time += s_DeltaTime;
    ++s_FrameCount;
}

void Time::Reset()
{
    s_DeltaTime = 0.0f;
    s_UnscaledDeltaTime = 0.0f;
    s_FixedDeltaTime = 0.02f;
    s_TimeScale = 1.0f;
    s_Time = 0.0;
    s_UnscaledTime = 0.0;
    s_FrameCount = 0;
    s_TargetFrameRate = 60;
}

} // namespace engine

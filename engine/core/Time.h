#pragma once

#include <cstdint>

namespace engine
{

// Frame time as the main loop publishes it. Scaled time stops at time scale 0; unscaled does not.
class Time
{
public:
    static float DeltaTime() { return s_DeltaTime; }
    static float UnscaledDeltaTime() { return s_UnscaledDeltaTime; }
    static float FixedDeltaTime() { return s_FixedDeltaTime; }
    static float TimeScale() { return s_TimeScale; }
    static void SetTimeScale(float scale) { s_TimeScale = scale < 0.0f ? 0.0f : scale; }
    static void SetFixedDeltaTime(float step) { s_FixedDeltaTime = step; }
    // Game time since start (scaled) and unscaled time since start, in seconds.
    static double TimeSinceStart() { return s_Time; }
    static double UnscaledTime() { return s_UnscaledTime; }
    static double RealtimeSinceStartup();
    static std::int64_t FrameCount() { return s_FrameCount; }
    static int TargetFrameRate() { return s_TargetFrameRate; }
    static void SetTargetFrameRate(int rate) { s_TargetFrameRate = rate; }

    // Called by the main loop at the start of each frame with the real frame time.
    static void BeginFrame(float unscaledDelta);
    // Back to the state of a fresh start (tests).
    static void Reset();

private:
    static inline float s_DeltaTime = 0.0f;
    static inline float s_UnscaledDeltaTime = 0.0f;
    static inline float s_FixedDeltaTime = 0.02f;
    static inline float s_TimeScale = 1.0f;
    static inline double s_Time = 0.0;
    static inline double s_UnscaledTime = 0.0;
    static inline std::int64_t s_FrameCount = 0;
    static inline int s_TargetFrameRate = 60;
};

} // namespace engine

#pragma once

#include "engine/core/Signal.h"

namespace engine
{

class Animation;
class AnimationState;

// One animation playing on a track of an animation state. Entries are owned by the state: an
// entry replaced or cleared stops raising anything and is freed once the state's current
// update is over, so a handler may clear or replace its own entry.
class TrackEntry
{
public:
    TrackEntry(const Animation& animation, int trackIndex, bool loop);
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    const Animation& GetAnimation() const { return *m_Animation; }
    int TrackIndex() const { return m_TrackIndex; }

    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }

    // Seconds played since the entry started (its own and the state's time scale applied).
    float TrackTime() const { return static_cast<float>(m_TrackTime); }
    // Jumps to a time; what lies between is skipped, an event right at the new time fires on the
    // next update that moves on.
    void SetTrackTime(float time);

    // Speed of this entry on top of the state's; 0 and below (or not a number) hold it still.
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale);

    // The time within the animation: wrapped for a loop, held at the end otherwise.
    float AnimationTime() const;
    // A non-looping entry that reached its end.
    bool IsComplete() const;
    // False once the entry was replaced or cleared.
    bool IsActive() const { return !m_Ended; }

    // Raised each time the animation reaches its end (every loop for a looping entry).
    Signal<AnimationState, TrackEntry*> OnComplete;

private:
    friend class AnimationState;

    const Animation* m_Animation;
    int m_TrackIndex;
    bool m_Loop;
    // Double so that an idle loop running for hours keeps its pace.
    double m_TrackTime = 0.0;
    float m_TimeScale = 1.0f;
    // The next update also raises what sits exactly at the current time (after a start or a jump).
    bool m_IncludeCurrentTime = true;
    bool m_Ended = false;
};

} // namespace engine

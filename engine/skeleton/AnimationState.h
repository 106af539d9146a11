#pragma once

#include "engine/core/Signal.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Event.h"
#include "engine/skeleton/TrackEntry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class SkeletonData;
class Skeleton;

// What SetAnimation made: the new entry, or none and the reason (for the caller to log).
struct TrackEntryResult
{
    TrackEntry* Entry = nullptr;
    std::string Error;

    explicit operator bool() const { return Entry != nullptr; }
    TrackEntry* operator->() const { return Entry; }
};

// Plays animations of one skeleton data on numbered tracks (later tracks pose over earlier
// ones). Update moves time on and raises events and completions; Apply poses a skeleton.
class AnimationState
{
public:
    static constexpr int MaxTracks = 16;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& Data() const { return *m_Data; }

    // Speed of every track; 0 freezes. Negative or not-a-number values are refused (logged) and
    // freeze.
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale);

    // Replaces what the track plays, from time 0. Fails (nothing changes) for an animation the
    // state's data does not have (by name, or an Animation of other data) or a track outside
    // 0..MaxTracks-1.
    TrackEntryResult SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    TrackEntryResult SetAnimation(int trackIndex, const Animation& animation, bool loop);

    // None when the track plays nothing.
    TrackEntry* GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks();

    // Moves every track on by delta seconds of game time and then raises, in time order per
    // track, the events and completions that time crossed. Handlers may set or clear
    // animations; a replaced or cleared entry raises nothing more.
    void Update(float delta);
    // Poses the skeleton at the tracks' current times.
    void Apply(Skeleton& skeleton) const;

    // Raised for every animation event of every track: (entry, event).
    Signal<AnimationState, TrackEntry*, const Event&> OnEvent;

private:
    // An event key or a completion that an update crossed, raised once all tracks moved on.
    struct Notice
    {
        TrackEntry* Entry;
        bool IsComplete;
        const Animation::EventKey* Key;
    };

    void Retire(std::unique_ptr<TrackEntry> entry);
    static void Advance(TrackEntry& entry, double delta, std::vector<Notice>& notices);

    std::shared_ptr<const SkeletonData> m_Data;
    std::vector<std::unique_ptr<TrackEntry>> m_Tracks;
    // Replaced and cleared entries, kept until no update is running so handlers never see a
    // freed entry.
    std::vector<std::unique_ptr<TrackEntry>> m_Retired;
    float m_TimeScale = 1.0f;
    int m_UpdateDepth = 0;
};

} // namespace engine

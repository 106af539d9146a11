/*
 * Runs animations on tracks and reports the events and completions that time passes. Update works
 * in two passes: it first advances every entry and gathers notices, then raises them, so handlers
 * may change the tracks without disturbing the loop over them. Notices hold plain pointers to
 * entries, so an entry replaced or cleared during an update is marked as ended and kept until the
 * outermost update finishes. Apply only reads the tracks' times and can be called separately.
 */
#include "engine/skeleton/AnimationState.h"

#include "engine/core/Log.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/EventData.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{

// A huge step over a very short loop would otherwise raise millions of notices at once; older
// loops beyond this are skipped.
constexpr double MaxLoopsPerUpdate = 64.0;

} // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data)) {}

AnimationState::~AnimationState() = default;

void AnimationState::SetTimeScale(float scale)
{
    // The finite test catches infinity as well as not-a-number.
    if (!std::isfinite(scale) || scale < 0.0f)
    {
        Log::Error("AnimationState.SetTimeScale: skeleton \"" + m_Data->Name() + "\" refused time scale " +
                   std::to_string(scale) + "; frozen instead");
        scale = 0.0f;
    }
    m_TimeScale = scale;
}

TrackEntryResult AnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop)
{
    const Animation* animation = m_Data->FindAnimation(animationName);
    if (!animation)
        return {nullptr,
                "Animation not found: " + std::string(animationName) + " (skeleton " + m_Data->Name() + ")"};
    return SetAnimation(trackIndex, *animation, loop);
}

TrackEntryResult AnimationState::SetAnimation(int trackIndex, const Animation& animation, bool loop)
{
    if (trackIndex < 0 || trackIndex >= MaxTracks)
        return {nullptr, "Track index out of range: " + std::to_string(trackIndex)};
    // The entry points into the data it was made from, which this state keeps alive.
    const auto& own = m_Data->Animations();
    // Compared by address, not by name: an equally named animation of other data is refused.
    if (std::none_of(own.begin(), own.end(),
                     [&](const auto& candidate) { return candidate.get() == &animation; }))
        return {nullptr, "Animation " + animation.Name() + " is not one of skeleton " + m_Data->Name()};
    // Setting track 3 first leaves tracks 0 to 2 as null slots, which the loops over tracks skip.
    // Entries are allocated separately, so growing the list does not move them.
    if (m_Tracks.size() <= static_cast<std::size_t>(trackIndex))
        m_Tracks.resize(static_cast<std::size_t>(trackIndex) + 1);
    auto& slot = m_Tracks[static_cast<std::size_t>(trackIndex)];
    // Must come before the slot is overwritten, which would free an entry that pending notices may
    // still point to.
    Retire(std::move(slot));
    slot = std::make_unique<TrackEntry>(animation, trackIndex, loop);
    // The state keeps ownership; outside an update the pointer is valid until the track is
    // replaced or cleared.
    return {slot.get(), {}};
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) const
{
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= m_Tracks.size()) return nullptr;
    return m_Tracks[static_cast<std::size_t>(trackIndex)].get();
}

void AnimationState::ClearTrack(int trackIndex)
{
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= m_Tracks.size()) return;
    Retire(std::move(m_Tracks[static_cast<std::size_t>(trackIndex)]));
}

void AnimationState::ClearTracks()
{
    for (auto& track : m_Tracks)
        Retire(std::move(track));
    m_Tracks.clear();
}

// Outside an update the entry is freed on return; during one it moves to the retired list, and its
// ended mark silences its remaining notices.
void AnimationState::Retire(std::unique_ptr<TrackEntry> entry)
{
    if (!entry) return;
    entry->m_Ended = true;
    if (m_UpdateDepth > 0) m_Retired.push_back(std::move(entry));
}

// Moves one entry from its old time to the new one and appends what lies between to the notices,
// in the order it is to be raised. Nothing is called from here.
void AnimationState::Advance(TrackEntry& entry, double delta, std::vector<Notice>& notices)
{
    // Written as a negation so that a not-a-number delta is refused too.
    if (!(delta > 0.0)) return;
    const Animation& animation = entry.GetAnimation();
    const auto& keys = animation.Events();
    const double from = entry.m_TrackTime;
    const double to = from + delta;
    const bool inclusive = entry.m_IncludeCurrentTime;
    entry.m_TrackTime = to;
    entry.m_IncludeCurrentTime = false;

    // The start is excluded and the end included, so steps that meet at 1.0 report a key at 1.0
    // once, in the earlier step. While the entry's include flag is set, the start counts as well,
    // so a key at time 0 is not lost.
    const auto inRange = [&](double t) { return (t > from || (inclusive && t == from)) && t <= to; };
    const double duration = animation.Duration();

    if (duration <= 0.0)
    {
        // A zero-length animation raises its keys and completes once, on its first step.
        if (!inclusive || from > 0.0) return;
        for (const auto& key : keys)
            notices.push_back({&entry, false, &key});
        notices.push_back({&entry, true, nullptr});
        return;
    }

    if (!entry.m_Loop)
    {
        // Track time keeps growing past the end, so later steps no longer contain the duration and
        // completion is not raised again.
        for (const auto& key : keys)
            if (inRange(key.Time)) notices.push_back({&entry, false, &key});
        if (inRange(duration)) notices.push_back({&entry, true, nullptr});
        return;
    }

    // Loop k covers [k * duration, (k + 1) * duration]: its keys, then its completion.
    const double lastLoop = std::floor(to / duration);
    // With duration 1, a step from 0.75 to 2.25 visits loops 0 to 2 and completes at 1 and 2. If
    // lastLoop is 1000, the visit starts no earlier than loop 936.
    const double firstLoop = std::max(std::floor(from / duration), lastLoop - MaxLoopsPerUpdate);
    for (double k = firstLoop; k <= lastLoop; k += 1.0)
    {
        const double start = k * duration;
        // The range test trims the first and last loops, which the step may cover only in part.
        for (const auto& key : keys)
            if (inRange(start + key.Time)) notices.push_back({&entry, false, &key});
        if (inRange(start + duration)) notices.push_back({&entry, true, nullptr});
    }
}

void AnimationState::Update(float delta)
{
    if (!std::isfinite(delta) || delta <= 0.0f || m_TimeScale <= 0.0f) return;

    // Retired entries live until the outermost update is over, even if a handler throws.
    struct DepthGuard
    {
        // Counts nested updates, since a handler may call Update itself. The inner call must not
        // free retired entries, because the outer call's notices may still point to them.
        AnimationState& state;
        explicit DepthGuard(AnimationState& s) : state(s) { ++state.m_UpdateDepth; }
        ~DepthGuard()
        {
            if (--state.m_UpdateDepth == 0) state.m_Retired.clear();
        }
    } guard(*this);

    std::vector<Notice> notices;
    // The delta is scaled by the state's speed and then by the track's own.
    for (const auto& track : m_Tracks)
        if (track) Advance(*track, static_cast<double>(delta) * m_TimeScale * track->m_TimeScale, notices);

    for (const Notice& notice : notices)
    {
        // Checked just before each notice is raised, because an earlier handler in this loop may
        // have replaced or cleared the entry.
        if (notice.Entry->m_Ended) continue;
        if (notice.IsComplete)
        {
            // A handler may replace the very entry that is calling it; the retired list keeps the
            // entry and its signal alive until the call returns.
            notice.Entry->OnComplete.Invoke(notice.Entry);
            continue;
        }
        const Animation::EventKey& key = *notice.Key;
        const Event event(*key.Data, key.Time, key.Int, key.Float, key.String);
        OnEvent.Invoke(notice.Entry, event);
    }
}

// Tracks apply in index order, so where two of them key the same property the higher track's value
// stays.
void AnimationState::Apply(Skeleton& skeleton) const
{
    for (const auto& track : m_Tracks)
        if (track) track->GetAnimation().Apply(skeleton, track->AnimationTime());
}

} // namespace engine

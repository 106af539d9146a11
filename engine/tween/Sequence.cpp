/*
 * Builds a timeline of child tweens and callbacks, then plays it by sweeping from the last shown
 * time to a new one. The building methods end in AddEntry, which keeps m_Entries sorted by start.
 * Playing enters at Render, which turns loop time into timeline time; Sweep then picks a direction
 * and moves the children it reaches through their GoTo, in child-local time. m_Time and m_Fresh
 * carry state between sweeps, and m_Serial tells a running sweep that a callback rewound or killed
 * the sequence.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine
{

namespace
{

constexpr double TimeEpsilon = 1e-5;

// NaN fails the first test and infinity the second; either would upset the sorting or the
// duration.
bool ValidTime(float seconds)
{
    return seconds >= 0.0f && std::isfinite(seconds);
}

} // namespace

Sequence::Sequence() : Tween(0.0f) {}

Sequence::~Sequence() = default;

// ---- building

bool Sequence::CanAdd(const char* place) const
{
    if (IsDestroyed()) return false;
    if (IsNested())
    {
        Log::Error(std::string("Sequence::") + place +
                   ": the sequence is inside another sequence and can no longer change");
        return false;
    }
    if (IsStarted() || Elapsed() > 0.0f || IsComplete())
    {
        Log::Error(std::string("Sequence::") + place +
                   ": the sequence has already run; build it before it plays");
        return false;
    }
    return true;
}

bool Sequence::CanTake(Tween* tween, const char* place) const
{
    if (tween == nullptr || tween->IsDestroyed())
    {
        Log::Error(std::string("Sequence::") + place + ": the tween is missing or was killed");
        return false;
    }
    if (tween == this)
    {
        Log::Error(std::string("Sequence::") + place + ": a sequence cannot contain itself");
        return false;
    }
    if (tween->IsNested())
    {
        Log::Error(std::string("Sequence::") + place + ": the tween already belongs to a sequence");
        return false;
    }
    if (tween->m_Started || tween->m_Position > 0.0 || tween->m_Completed)
    {
        Log::Error(std::string("Sequence::") + place +
                   ": the tween has already run; only new tweens can be added");
        return false;
    }
    return true;
}

void Sequence::Add(double insertAt, Tween* tween)
{
    std::unique_ptr<Tween> owned = TweenManager::Detach(tween);
    if (!owned)
    {
        Log::Error("Sequence: the tween is not held by the tween manager");
        return;
    }
    // Endless loops would make FullDuration, and with it m_Duration, infinite, so nothing could be
    // appended afterwards.
    if (owned->m_Loops < 0)
    {
        Log::Error("Sequence: a tween looping forever cannot sit in a sequence; it plays once");
        owned->m_Loops = 1;
    }
    owned->m_Parent = this;
    owned->m_Waiting = false;
    owned->m_DelayLeft = 0.0;
    owned->m_Playing = true;
    owned->m_PlayPending = true;

    // The delay moves the start but not m_LastInsert: appended at 2 with delay 0.5 and length 1,
    // the tween spans 2.5 to 3.5, while a following Join is placed at 2.
    const double start = insertAt + owned->m_Delay;
    m_Duration = std::max(m_Duration, start + owned->FullDuration());
    m_LastInsert = insertAt;
    AddEntry(Entry{start, std::move(owned), {}});
}

void Sequence::AddEntry(Entry entry)
{
    const auto at = std::upper_bound(m_Entries.begin(), m_Entries.end(), entry.start,
                                     [](double start, const Entry& e) { return start < e.start; });
    m_Entries.insert(at, std::move(entry));
}

void Sequence::Append(Tween* tween)
{
    if (CanAdd("Append") && CanTake(tween, "Append")) Add(m_Duration, tween);
}

void Sequence::Join(Tween* tween)
{
    if (CanAdd("Join") && CanTake(tween, "Join")) Add(m_LastInsert, tween);
}

void Sequence::Insert(float time, Tween* tween)
{
    if (!CanAdd("Insert") || !CanTake(tween, "Insert")) return;
    if (!ValidTime(time))
    {
        Log::Error("Sequence::Insert: time must be a finite number of seconds from 0, got " +
                   std::to_string(time));
        return;
    }
    Add(time, tween);
}

void Sequence::AppendCallback(Action<> callback)
{
    if (CanAdd("AppendCallback")) AddEntry(Entry{m_Duration, nullptr, std::move(callback)});
}

void Sequence::InsertCallback(float time, Action<> callback)
{
    if (!CanAdd("InsertCallback")) return;
    if (!ValidTime(time))
    {
        Log::Error("Sequence::InsertCallback: time must be a finite number of seconds from 0, got " +
                   std::to_string(time));
        return;
    }
    m_Duration = std::max(m_Duration, static_cast<double>(time));
    AddEntry(Entry{time, nullptr, std::move(callback)});
}

void Sequence::AppendInterval(float seconds)
{
    if (!CanAdd("AppendInterval")) return;
    if (!ValidTime(seconds))
    {
        Log::Error("Sequence::AppendInterval: interval must be a finite number of seconds from 0, got " +
                   std::to_string(seconds));
        return;
    }
    m_Duration += seconds;
}

void Sequence::PrependInterval(float seconds)
{
    if (!CanAdd("PrependInterval")) return;
    if (!ValidTime(seconds))
    {
        Log::Error("Sequence::PrependInterval: interval must be a finite number of seconds from 0, got " +
                   std::to_string(seconds));
        return;
    }
    // The same shift for every entry keeps the order, so no sorting is needed. m_LastInsert shifts
    // too, so a later Join still lines up.
    for (Entry& entry : m_Entries)
        entry.start += seconds;
    m_LastInsert += seconds;
    m_Duration += seconds;
}

// ---- lifetime

bool Sequence::TargetGone() const
{
    if (Tween::TargetGone()) return true;
    // One dead nested target counts for the whole sequence, so the next Tick kills it. Interrupted
    // uses the base check instead and lets a running sweep go on.
    for (const Entry& entry : m_Entries)
        if (entry.tween && entry.tween->TargetGone()) return true;
    return false;
}

void Sequence::ResetPass()
{
    Tween::ResetPass();
    m_Fresh = true;
}

void Sequence::DestroyTree()
{
    for (Entry& entry : m_Entries)
        if (entry.tween) entry.tween->DestroyTree();
    Tween::DestroyTree();
}

// ---- playing

bool Sequence::Interrupted(std::uint64_t serial) const
{
    // Our own target or owner only: a nested tween whose target went simply stops rendering.
    return serial != m_Serial || IsDestroyed() || Tween::TargetGone();
}

void Sequence::Render(int loopIndex, double loopTime, bool callbacks, bool jump)
{
    // Odd yoyo loops run mirrored: with a duration of 2, loop time 0.5 of loop 1 shows timeline
    // time 1.5.
    const double time =
        (Looping() == LoopType::Yoyo && loopIndex % 2 == 1) ? m_Duration - loopTime : loopTime;
    // A jump moves the children silently; marking the time fresh lets callbacks right at the
    // landing time run on the next sweep.
    if (jump)
    {
        Sweep(time, false);
        m_Fresh = true;
        return;
    }
    Sweep(time, callbacks);
}

bool Sequence::Sweep(double to, bool callbacks)
{
    // The state is stored before sweeping because a callback may rewind the sequence, which sweeps
    // again from inside; writing m_Time afterwards would overwrite the rewound time.
    const double from = m_Time;
    const bool fresh = m_Fresh;
    m_Fresh = false;
    m_Time = to;
    return to >= from ? SweepForward(from, to, callbacks, fresh) : SweepBackward(from, to, callbacks, fresh);
}

bool Sequence::SweepForward(double from, double to, bool callbacks, bool fresh)
{
    const std::uint64_t serial = m_Serial;
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        Entry& entry = m_Entries[i];
        if (to < entry.start - TimeEpsilon) break; // entries are in time order: nothing later is reached
        if (!entry.tween)
        {
            // A callback at the old time already ran unless the sweep is fresh: a fresh sweep from
            // 0 to 0.1 runs one at 0, a later sweep from 0 does not.
            const bool passed =
                entry.start > from + TimeEpsilon || (fresh && entry.start >= from - TimeEpsilon);
            if (callbacks && passed && entry.callback)
            {
                entry.callback();
                if (Interrupted(serial)) return false;
            }
            continue;
        }

        Tween& child = *entry.tween;
        // Another GoTo would render the finished child again and call its m_OnUpdate in every
        // later step.
        if (child.m_Completed && !child.m_PlayPending) continue;
        // Earlier entries have been moved already, so even when one step crosses two chained
        // tweens, the second reads its start value after the first has reached its end.
        if (!child.m_Started)
        {
            child.Startup();
            child.m_Started = true;
        }
        if (child.m_PlayPending)
        {
            child.m_PlayPending = false;
            if (callbacks && child.m_OnPlay && child.TargetAlive())
            {
                child.m_OnPlay();
                if (Interrupted(serial)) return false;
            }
        }
        // Past the child's end GoTo clamps: a 2 s child starting at 1 gets 3 when the timeline is
        // at 4, and stops at 2.
        child.GoTo(to - entry.start, callbacks);
        if (Interrupted(serial)) return false;
    }
    return true;
}

bool Sequence::SweepBackward(double from, double to, bool callbacks, bool fresh)
{
    const std::uint64_t serial = m_Serial;
    // Latest first, so of two tweens on one property the earlier writes last and its value stays.
    // There is no early break, as a long child with an early start may still need moving back.
    for (std::size_t i = m_Entries.size(); i-- > 0;)
    {
        Entry& entry = m_Entries[i];
        if (!entry.tween)
        {
            const bool passed =
                entry.start < from - TimeEpsilon || (fresh && entry.start <= from + TimeEpsilon);
            if (callbacks && passed && entry.start >= to - TimeEpsilon && entry.callback)
            {
                entry.callback();
                if (Interrupted(serial)) return false;
            }
            continue;
        }

        Tween& child = *entry.tween;
        if (!child.m_Started) continue; // never reached: it has not touched anything
        const double local = std::max(0.0, to - entry.start);
        // A child that ended before the new time keeps its end: length 1 from 0, with the timeline
        // moved back to 1.5, gives local 1.5, which is not below position 1.
        if (local < child.m_Position)
        {
            child.GoTo(local, callbacks);
            if (Interrupted(serial)) return false;
        }
        // m_Started stays set, so the start values from the first Startup are reused.
        if (to <= entry.start + TimeEpsilon)
        {
            // Back before its start: the next forward pass plays it afresh.
            child.ResetPass();
        }
    }
    return true;
}

} // namespace engine

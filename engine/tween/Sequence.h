#pragma once

#include "engine/core/Action.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine
{

// Tweens and callbacks laid out on one timeline and played as one tween. A tween added to a
// sequence leaves the manager and belongs to the sequence (its handle stays valid until the
// sequence is killed); its own delay shifts it on the timeline. Only tweens that have not run
// yet can be added, and only to a sequence that has not run yet and is not itself nested.
// Nested tweens read their start values when the timeline first reaches them, so a tween
// appended after another one on the same property starts where that one ended.
// The timeline runs in linear time: easing a sequence is refused (logged); ease its tweens.
class Sequence final : public Tween
{
public:
    Sequence();
    ~Sequence() override;

    // Adds at the end of the timeline.
    void Append(Tween* tween);
    // Adds at the time where the last tween was appended, joined or inserted.
    void Join(Tween* tween);
    // Adds at a time (the timeline grows to hold it).
    void Insert(float time, Tween* tween);
    void AppendCallback(Action<> callback);
    void InsertCallback(float time, Action<> callback);
    // Empty time at the end / at the start (everything moves later).
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);

    std::size_t EntryCount() const { return m_Entries.size(); }
    std::string_view KindName() const override { return "Sequence"; }

protected:
    bool TakesEase() const override { return false; }
    void Render(int loopIndex, double loopTime, bool callbacks, bool jump) override;
    bool TargetGone() const override;
    void DestroyTree() override;
    void ResetPass() override;

private:
    struct Entry
    {
        double start = 0.0;
        std::unique_ptr<Tween> tween; // null for a callback
        Action<> callback;
    };

    bool CanAdd(const char* place) const;
    // A callback reset, killed or orphaned the sequence: the sweep stops.
    bool Interrupted(std::uint64_t serial) const;
    bool CanTake(Tween* tween, const char* place) const;
    void Add(double insertAt, Tween* tween);
    void AddEntry(Entry entry);
    // Moves the timeline to `to`; returns false when a callback reset the sequence.
    bool Sweep(double to, bool callbacks);
    bool SweepForward(double from, double to, bool callbacks, bool fresh);
    bool SweepBackward(double from, double to, bool callbacks, bool fresh);

    std::vector<Entry> m_Entries; // by start time, equal times in the order added
    double m_LastInsert = 0.0;
    double m_Time = 0.0; // timeline time last shown
    bool m_Fresh = true; // nothing at m_Time has run yet
};

} // namespace engine

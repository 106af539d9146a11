/*
 * Forwards timeline building from a handle to the Sequence behind it. Each building call wraps its
 * work in a lambda and passes it to Build, which runs it if there is a sequence and returns the
 * handle, so calls chain. The checks on arguments and state stay in Sequence.
 */
#pragma once

#include "engine/core/Action.h"
#include "engine/tween/BasicTweenHandle.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace engine
{

// A kept reference to a sequence: the tween controls plus building the timeline.
class SequenceHandle final : public BasicTweenHandle<SequenceHandle>
{
public:
    SequenceHandle() = default;
    explicit SequenceHandle(Sequence* sequence) : BasicTweenHandle(sequence) {}

    // The cast relies on the handle having been made from a Sequence, as the constructor requires.
    Sequence* GetSequence() const { return static_cast<Sequence*>(Get()); }
    // The same sequence as a plain tween handle (to keep, or to add to another sequence).
    operator TweenHandle() const { return TweenHandle(Get()); }

    SequenceHandle& Append(const TweenHandle& tween)
    {
        return Build([&](Sequence& s) { s.Append(tween.Get()); });
    }
    SequenceHandle& Join(const TweenHandle& tween)
    {
        return Build([&](Sequence& s) { s.Join(tween.Get()); });
    }
    SequenceHandle& Insert(float time, const TweenHandle& tween)
    {
        return Build([&](Sequence& s) { s.Insert(time, tween.Get()); });
    }
    SequenceHandle& AppendCallback(Action<> callback)
    {
        // Moving out of the captured parameter works because Build runs the lambda at once and at
        // most one time.
        return Build([&](Sequence& s) { s.AppendCallback(std::move(callback)); });
    }
    SequenceHandle& InsertCallback(float time, Action<> callback)
    {
        return Build([&](Sequence& s) { s.InsertCallback(time, std::move(callback)); });
    }
    SequenceHandle& AppendInterval(float seconds)
    {
        return Build([&](Sequence& s) { s.AppendInterval(seconds); });
    }
    SequenceHandle& PrependInterval(float seconds)
    {
        return Build([&](Sequence& s) { s.PrependInterval(seconds); });
    }

private:
    template <class F> SequenceHandle& Build(F&& action)
    {
        // With no sequence the action is skipped and nothing is logged here, not even for a bad
        // argument.
        if (Sequence* sequence = GetSequence()) action(*sequence);
        return *this;
    }
};

} // namespace engine

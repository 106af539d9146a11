#pragma once

#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine
{

class Sequence;
class TweenManager;

enum class LoopType
{
    Restart, // every loop runs from the start again
    Yoyo,    // every other loop runs backwards
};

// Something that changes over time: a value tween, a path, a text, or a sequence of them.
// Tweens are made by the shortcut functions (TweenShortcuts.h), owned by the TweenManager (or,
// once added, by their sequence) and reached through TweenHandle / SequenceHandle. A killed tween
// is destroyed at once for every handle; its memory is freed by the manager's next sweep.
//
// Timing: a tween waits its delay, reads its start values the first time it runs (a "from" tween
// already has them), then runs its loops. OnPlay is called whenever it begins playing (after the
// delay, again after Play() from a pause and after Restart), OnUpdate after every step that moved
// it, OnComplete when its last loop ends. A tween whose target is destroyed is killed without a
// callback and without touching the target.
//
// Ownership: a tween (a sequence above all) started by a component for itself should be owned
// by it (SetOwner): once the owner is destroyed the tween is killed without callbacks, and
// nothing of it runs from then on, not even the rest of the step in which the owner went. The
// owner differs from the target in that it is not what the tween moves (KillTweensOf does not
// look at it); a tween may have both.
class Tween : public Object
{
public:
    ~Tween() override;

    // Settings. Those that change timing (delay, loops, duration) are refused for a tween that
    // sits in a sequence: the sequence has laid out its time already.
    void SetEase(Ease ease);
    // Eases by the curve's value over its own key span, mapped onto the tween's time.
    void SetEase(const AnimationCurve& curve);
    void SetDelay(float seconds);
    // loops < 0: forever; 0 counts as 1.
    void SetLoops(int loops, LoopType type);
    // Unscaled tweens run on real frame time and go on at time scale 0.
    void SetUnscaled(bool unscaled);
    // With auto-kill off a completed tween stays (complete) and can be restarted.
    void SetAutoKill(bool autoKill);
    // The object the tween works on: its destruction stops the tween, KillTweensOf finds it.
    void SetTarget(const Object* target);
    // The object whose destruction kills the tween (see Ownership above); nullptr for none.
    void SetOwner(const Object* owner);
    void SetOnPlay(Action<> callback) { m_OnPlay = std::move(callback); }
    void SetOnUpdate(Action<> callback) { m_OnUpdate = std::move(callback); }
    void SetOnComplete(Action<> callback) { m_OnComplete = std::move(callback); }

    // "From" tweens: From() swaps the target's current value and the end value and puts the
    // target at the new start at once; From(value) starts from value (also at once). Only before
    // the tween has run.
    void From();
    void From(const TweenValue& value);
    // New start / end values (and optionally a new duration). A tween that has run is rewound
    // to its start (its delay is not waited again), paused or playing as it was; a completed one
    // stays stopped at its start until Play or Restart. snapStartValue takes the target's current
    // value as the new start.
    void ChangeStartValue(const TweenValue& value, float newDuration = -1.0f);
    void ChangeEndValue(const TweenValue& value, float newDuration = -1.0f, bool snapStartValue = false);
    void ChangeValues(const TweenValue& start, const TweenValue& end, float newDuration = -1.0f);

    // Control. For a tween inside a sequence these are refused (control the sequence).
    void Play();
    void Pause();
    void TogglePause();
    // Back to the start (start values as first read) and playing; waits its delay again when
    // includeDelay, with the delay first changed to changeDelayTo when that is 0 or more.
    void Restart(bool includeDelay = true, float changeDelayTo = -1.0f);
    // Jumps to the end of the last loop (of the current loop when looping forever).
    void Complete(bool withCallbacks = true);
    // Kills the tween, completing it first (with callbacks) when complete is true.
    void Kill(bool complete = false);

    bool IsActive() const { return !IsDestroyed(); }
    bool IsPlaying() const;
    bool IsComplete() const { return m_Completed; }
    bool IsNested() const { return m_Parent != nullptr; }
    Sequence* Parent() const { return m_Parent; }
    // Time run so far, delay excluded; with includeLoops the loops before the current one count.
    float Elapsed(bool includeLoops = true) const;
    // Length of one loop, or of all loops (infinity when looping forever).
    float Duration(bool includeLoops = true) const;
    float Delay() const { return m_Delay; }
    // -1 for forever.
    int Loops() const { return m_Loops; }
    int CompletedLoops() const;
    LoopType Looping() const { return m_LoopType; }
    bool IsUnscaled() const { return m_Unscaled; }
    bool AutoKill() const { return m_AutoKill; }
    const Object* Target() const { return m_TargetKey; }
    const Object* Owner() const { return m_OwnerKey; }
    // "Tween", "Sequence", "PathTween", "TextTween": for messages.
    virtual std::string_view KindName() const = 0;

protected:
    explicit Tween(float duration);

    // Reads the start values the first time the tween runs.
    virtual void Startup() {}
    // False for kinds that run in linear time whatever easing they are given.
    virtual bool TakesEase() const { return true; }
    // Shows the tween at loopTime (0 .. one loop's duration) of loop loopIndex. jump: arrive
    // there directly, as a rewind does, without passing what lies between.
    virtual void Render(int loopIndex, double loopTime, bool callbacks, bool jump) = 0;
    // The target or the owner (or, for a sequence, any target or owner inside it) is gone.
    virtual bool TargetGone() const;
    bool TargetAlive() const { return !TargetGone(); }
    virtual void DestroyTree();
    // Back before its start inside a sequence: the next pass plays it (and calls back) afresh.
    virtual void ResetPass();

    // Value hooks for From / Change*Value; the base refuses (logged) and returns false.
    virtual bool SwapFrom(const char* place);
    virtual bool AssignStart(const TweenValue& value, const char* place);
    virtual bool AssignEnd(const TweenValue& value, const char* place);
    virtual bool SnapStart(const char* place);
    // Puts the target at the start value (a "from" tween does this when made).
    void ShowStart();

    // The eased fraction at a time within a loop, yoyo loops running backwards.
    float EasedFraction(int loopIndex, double loopTime) const;
    bool IsStarted() const { return m_Started; }
    void RefuseNested(const char* place) const;
    // Total length of all loops; 0 for a zero-length loop, infinity when looping forever.
    double FullDuration() const;

    double m_Duration;

private:
    friend class Sequence;
    friend class TweenManager;

    // One manager step of a top-level tween.
    void Tick(float deltaTime, float unscaledDeltaTime);
    // Moves to a position over all loops (clamped), rendering and calling back. Returns true
    // when this call completed the tween and nothing reset it from a callback.
    bool GoTo(double position, bool callbacks, bool forceComplete = false);
    void Rewind();
    bool BeginValueChange(const char* place, float newDuration);
    void EndValueChange();
    std::pair<int, double> Split(double position) const;

    Ease m_Ease = Ease::Unset;
    std::optional<AnimationCurve> m_Curve;
    float m_Delay = 0.0f;
    int m_Loops = 1;
    LoopType m_LoopType = LoopType::Restart;
    bool m_Unscaled = false;
    bool m_AutoKill = true;
    const Object* m_TargetKey = nullptr;
    Handle<const Object> m_Target;
    const Object* m_OwnerKey = nullptr;
    Handle<const Object> m_Owner;
    Action<> m_OnPlay;
    Action<> m_OnUpdate;
    Action<> m_OnComplete;

    Sequence* m_Parent = nullptr;
    std::size_t m_ManagerSlot = static_cast<std::size_t>(-1);
    // Position over all loops, delay excluded, and the loop last rendered.
    double m_Position = 0.0;
    int m_CurrentLoop = 0;
    double m_DelayLeft = 0.0;
    bool m_Waiting = true;     // in the delay of the current run
    bool m_Started = false;    // start values read
    bool m_Playing = true;     // not paused
    bool m_PlayPending = true; // OnPlay due when it next runs
    bool m_Completed = false;
    // Bumped by every change of position or state, so a step notices that a callback it made
    // rewound, completed or killed the tween and stops there.
    std::uint64_t m_Serial = 0;
};

} // namespace engine

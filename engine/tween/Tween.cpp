/*
 * Keeps a tween's clock: delay, position, loops, completion and the callbacks around them. Tick
 * uses up the delay, runs Startup and a pending play callback, then hands the new position to
 * GoTo, which splits it into loop and loop time and has the derived class Render the loops
 * crossed. A nested tween is moved by its Sequence through GoTo instead, so many controls refuse
 * it. GoTo, Rewind and Kill raise m_Serial; code that has run a callback compares it and stops if
 * it changed.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <limits>
#include <string>

namespace engine
{

namespace
{

// Frame times are floats summed in double; a position this close to an end counts as there,
// so a 1 s tween stepped at 0.1 s ends on its tenth step.
constexpr double TimeEpsilon = 1e-5;
// A step that crosses more loops than this renders only the last ones.
constexpr int MaxLoopsPerStep = 64;

std::string Place(const Tween& tween, const char* operation)
{
    return std::string(tween.KindName()) + "::" + operation;
}

} // namespace

Tween::Tween(float duration) : m_Duration(duration)
{
    if (!(duration >= 0.0f) || std::isinf(duration))
    {
        Log::Error("Tween: duration must be a finite number of seconds, got " + std::to_string(duration) +
                   "; using 0");
        m_Duration = 0.0;
    }
}

Tween::~Tween() = default;

void Tween::RefuseNested(const char* place) const
{
    Log::Error(Place(*this, place) + ": the tween belongs to a sequence; control the sequence instead");
}

void Tween::SetEase(Ease ease)
{
    if (!TakesEase())
    {
        Log::Error(Place(*this, "SetEase") + ": runs in linear time; ease the tweens inside it");
        return;
    }
    m_Ease = ease;
    // EasedFraction prefers a curve, so an old one must go for the ease to take effect.
    m_Curve.reset();
}

void Tween::SetEase(const AnimationCurve& curve)
{
    if (!TakesEase())
    {
        Log::Error(Place(*this, "SetEase") + ": runs in linear time; ease the tweens inside it");
        return;
    }
    m_Curve = curve;
}

void Tween::SetDelay(float seconds)
{
    if (IsNested()) return RefuseNested("SetDelay");
    if (!(seconds >= 0.0f) || std::isinf(seconds))
    {
        Log::Error(Place(*this, "SetDelay") + ": delay must be a finite number of seconds, got " +
                   std::to_string(seconds));
        return;
    }
    m_Delay = seconds;
    // Once the delay has run out, a new one has to wait for the next Restart.
    if (m_Waiting) m_DelayLeft = seconds;
}

void Tween::SetLoops(int loops, LoopType type)
{
    if (IsNested()) return RefuseNested("SetLoops");
    // -5 becomes -1 (forever), 0 becomes 1 and 3 stays 3.
    m_Loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    m_LoopType = type;
}

void Tween::SetUnscaled(bool unscaled)
{
    m_Unscaled = unscaled;
}

void Tween::SetAutoKill(bool autoKill)
{
    m_AutoKill = autoKill;
}

void Tween::SetTarget(const Object* target)
{
    // The raw pointer is kept for its null test in TargetGone: it tells a target that died from
    // one that was never set.
    m_TargetKey = target;
    m_Target = Handle<const Object>(target);
}

void Tween::SetOwner(const Object* owner)
{
    m_OwnerKey = owner;
    m_Owner = Handle<const Object>(owner);
}

bool Tween::TargetGone() const
{
    return (m_TargetKey != nullptr && !m_Target.IsAlive()) || (m_OwnerKey != nullptr && !m_Owner.IsAlive());
}

void Tween::DestroyTree()
{
    MarkDestroyed();
}

void Tween::ResetPass()
{
    m_Completed = false;
    m_PlayPending = true;
}

// ---- values

bool Tween::SwapFrom(const char* place)
{
    Log::Error(Place(*this, place) + ": only value tweens have start and end values");
    return false;
}

bool Tween::AssignStart(const TweenValue&, const char* place)
{
    // Falls back to the refusal in SwapFrom. That call is virtual: a class overriding SwapFrom but
    // not this method would swap its values here.
    return SwapFrom(place);
}

bool Tween::AssignEnd(const TweenValue&, const char* place)
{
    return SwapFrom(place);
}

bool Tween::SnapStart(const char* place)
{
    return SwapFrom(place);
}

void Tween::ShowStart()
{
    // Rendered as a jump without callbacks and with m_Started left unset, so the tween still
    // counts as not run and can join a sequence.
    if (TargetAlive()) Render(0, 0.0, false, true);
}

void Tween::From()
{
    if (IsDestroyed()) return;
    if (m_Started || m_Position > 0.0)
    {
        Log::Error(Place(*this, "From") + ": the tween has already run");
        return;
    }
    if (SwapFrom("From")) ShowStart();
}

void Tween::From(const TweenValue& value)
{
    if (IsDestroyed()) return;
    if (m_Started || m_Position > 0.0)
    {
        Log::Error(Place(*this, "From") + ": the tween has already run");
        return;
    }
    if (AssignStart(value, "From")) ShowStart();
}

bool Tween::BeginValueChange(const char* place, float newDuration)
{
    if (IsDestroyed()) return false;
    if (IsNested())
    {
        RefuseNested(place);
        return false;
    }
    // A negative duration or NaN keeps the current one; infinity is logged and keeps it too. The
    // value change goes on in each case.
    if (newDuration >= 0.0f && std::isfinite(newDuration))
        m_Duration = newDuration;
    else if (newDuration >= 0.0f)
        Log::Error(Place(*this, place) + ": duration must be finite");
    return true;
}

void Tween::EndValueChange()
{
    if (!m_Started && m_Position <= 0.0) return; // nothing shown yet: the new values take effect when it runs
    const bool wasComplete = m_Completed;
    Rewind();
    // Rewind has cleared m_Completed, so a finished tween left playing would run again on the next
    // Tick; this way it waits at its start for Play.
    if (wasComplete) m_Playing = false;
}

void Tween::ChangeStartValue(const TweenValue& value, float newDuration)
{
    if (BeginValueChange("ChangeStartValue", newDuration) && AssignStart(value, "ChangeStartValue"))
        EndValueChange();
}

void Tween::ChangeEndValue(const TweenValue& value, float newDuration, bool snapStartValue)
{
    if (!BeginValueChange("ChangeEndValue", newDuration)) return;
    // The snap must come before the rewind in EndValueChange, which would put the old start value
    // back on display.
    if (snapStartValue && !SnapStart("ChangeEndValue")) return;
    if (AssignEnd(value, "ChangeEndValue")) EndValueChange();
}

void Tween::ChangeValues(const TweenValue& start, const TweenValue& end, float newDuration)
{
    if (BeginValueChange("ChangeValues", newDuration) && AssignStart(start, "ChangeValues") &&
        AssignEnd(end, "ChangeValues"))
        EndValueChange();
}

// ---- control

void Tween::Play()
{
    if (IsDestroyed()) return;
    if (IsNested()) return RefuseNested("Play");
    // Resuming after a pause sets m_PlayPending again, so m_OnPlay fires once more. A completed
    // tween needs Rewind or Restart first.
    if (!m_Playing && !m_Completed)
    {
        m_Playing = true;
        m_PlayPending = true;
    }
}

void Tween::Pause()
{
    if (IsDestroyed()) return;
    if (IsNested()) return RefuseNested("Pause");
    m_Playing = false;
}

void Tween::TogglePause()
{
    if (m_Playing)
        Pause();
    else
        Play();
}

void Tween::Rewind()
{
    // Makes a GoTo that is inside a callback notice the change and stop before it overwrites the
    // state reset here.
    ++m_Serial;
    if (m_Started && TargetAlive()) Render(0, 0.0, false, true);
    m_Position = 0.0;
    m_CurrentLoop = 0;
    m_Completed = false;
    m_PlayPending = true;
}

void Tween::Restart(bool includeDelay, float changeDelayTo)
{
    if (IsDestroyed()) return;
    if (IsNested()) return RefuseNested("Restart");
    if (changeDelayTo >= 0.0f && std::isfinite(changeDelayTo)) m_Delay = changeDelayTo;
    Rewind();
    m_Playing = true;
    m_Waiting = true;
    m_DelayLeft = includeDelay ? m_Delay : 0.0;
}

void Tween::Complete(bool withCallbacks)
{
    if (IsDestroyed() || m_Completed) return;
    if (IsNested()) return RefuseNested("Complete");
    if (TargetGone())
    {
        Kill(false);
        return;
    }
    // Rendering the end needs the values Startup reads, even if the tween was still in its delay.
    if (!m_Started)
    {
        Startup();
        m_Started = true;
    }
    m_Waiting = false;
    m_DelayLeft = 0.0;
    m_PlayPending = false;
    if (GoTo(m_Position, withCallbacks, true) && m_AutoKill) Kill(false);
}

void Tween::Kill(bool complete)
{
    if (IsDestroyed()) return;
    if (IsNested()) return RefuseNested("Kill");
    if (complete)
    {
        Complete(true);
        // Complete may have killed the tween already, through m_AutoKill or a callback.
        if (IsDestroyed()) return;
    }
    ++m_Serial;
    DestroyTree();
}

// ---- queries

bool Tween::IsPlaying() const
{
    if (IsDestroyed() || m_Completed) return false;
    if (m_Parent != nullptr) return m_Parent->IsPlaying();
    return m_Playing;
}

float Tween::Elapsed(bool includeLoops) const
{
    if (includeLoops || m_Duration <= 0.0) return static_cast<float>(m_Position);
    // Position 2.5 with 1 s loops gives 0.5. After 3 of 3 loops m_CurrentLoop is 2, so the result
    // is 1, not 0.
    return static_cast<float>(m_Position - m_CurrentLoop * m_Duration);
}

float Tween::Duration(bool includeLoops) const
{
    return static_cast<float>(includeLoops ? FullDuration() : m_Duration);
}

int Tween::CompletedLoops() const
{
    // An endless tween ended by Complete on loop index 4 has done 5 loops.
    if (m_Completed) return m_Loops < 0 ? m_CurrentLoop + 1 : m_Loops;
    return m_CurrentLoop;
}

double Tween::FullDuration() const
{
    // Tested before the loop count, so a zero-length tween ends at once even when set to loop
    // forever.
    if (m_Duration <= 0.0) return 0.0;
    if (m_Loops < 0) return std::numeric_limits<double>::infinity();
    return m_Duration * m_Loops;
}

float Tween::EasedFraction(int loopIndex, double loopTime) const
{
    float t = m_Duration > 0.0 ? static_cast<float>(loopTime / m_Duration) : 1.0f;
    // Mirrored before easing, so the way back retraces the way out: 0.25 on loop 1 becomes 0.75.
    if (m_LoopType == LoopType::Yoyo && loopIndex % 2 == 1) t = 1.0f - t;
    if (m_Curve)
    {
        const float start = m_Curve->StartTime();
        const float span = m_Curve->EndTime() - start;
        // Stretches 0..1 over the curve's own time range: from 1 to 3, t = 0.25 is evaluated at
        // 1.5.
        return m_Curve->Evaluate(span > 0.0f ? start + t * span : t);
    }
    return Easing::Evaluate(m_Ease, t);
}

// ---- stepping

std::pair<int, double> Tween::Split(double position) const
{
    if (m_Duration <= 0.0) return {m_Loops < 0 ? 0 : m_Loops - 1, 0.0};
    const double full = FullDuration();
    // The end belongs to the last loop: 3 loops of 1 s at position 3 give {2, 1}, not {3, 0},
    // while 2.5 gives {2, 0.5}.
    if (position >= full) return {m_Loops - 1, m_Duration};
    const double loops = std::floor(position / m_Duration);
    // Converting a double beyond int's range is undefined. Stopping one short of the maximum also
    // lets GoTo's loop counter step past toLoop without overflow.
    const int index = loops > static_cast<double>(std::numeric_limits<int>::max() - 1)
                          ? std::numeric_limits<int>::max() - 1
                          : static_cast<int>(loops);
    return {index, position - loops * m_Duration};
}

void Tween::Tick(float deltaTime, float unscaledDeltaTime)
{
    if (IsDestroyed() || !m_Playing || m_Completed) return;
    if (TargetGone())
    {
        Kill(false);
        return;
    }
    double step = m_Unscaled ? unscaledDeltaTime : deltaTime;
    // Negative and NaN steps become 0, so a tick does not move time backwards.
    if (!(step > 0.0)) step = 0.0;

    if (m_Waiting)
    {
        if (m_DelayLeft > TimeEpsilon && step < m_DelayLeft - TimeEpsilon)
        {
            m_DelayLeft -= step;
            return;
        }
        // With 0.1 of delay left and a step of 0.2, the tween moves by the remaining 0.1. The
        // delay can still exceed the step by the tolerance, which must not give a negative step.
        step = m_DelayLeft > step ? 0.0 : step - m_DelayLeft;
        m_DelayLeft = 0.0;
        m_Waiting = false;
    }
    if (!m_Started)
    {
        Startup();
        m_Started = true;
    }
    if (m_PlayPending)
    {
        m_PlayPending = false;
        if (m_OnPlay)
        {
            const std::uint64_t serial = m_Serial;
            m_OnPlay();
            // m_OnPlay may have rewound, killed or paused the tween; going on would move it
            // regardless.
            if (serial != m_Serial || IsDestroyed() || !m_Playing) return;
        }
    }
    if (GoTo(m_Position + step, true) && m_AutoKill) Kill(false);
    // A callback of the step destroyed the target or the owner.
    if (!IsDestroyed() && TargetGone()) Kill(false);
}

bool Tween::GoTo(double position, bool callbacks, bool forceComplete)
{
    const TweenManager::CallbackScope scope;
    const std::uint64_t serial = ++m_Serial;
    const double full = FullDuration();
    if (forceComplete && std::isfinite(full)) position = full;
    if (!(position > 0.0)) position = 0.0;
    if (position >= full - TimeEpsilon) position = full;
    bool reachedEnd = position >= full;
    auto [toLoop, toTime] = Split(position);
    if (forceComplete && !reachedEnd)
    {
        // Looping forever: the end of the current loop.
        toTime = m_Duration;
        // With 2 s loops at position 5, toLoop is 2 and the position becomes 6.
        position = (static_cast<double>(toLoop) + 1.0) * m_Duration;
        reachedEnd = true;
    }
    int fromLoop = m_CurrentLoop;
    m_Position = position;
    const bool alive = TargetAlive();

    if (alive)
    {
        const bool restartLoops = m_LoopType == LoopType::Restart;
        if (toLoop - fromLoop > MaxLoopsPerStep) fromLoop = toLoop - MaxLoopsPerStep;
        if (fromLoop - toLoop > MaxLoopsPerStep) fromLoop = toLoop + MaxLoopsPerStep;

        if (toLoop > fromLoop)
        {
            // Going from 0.8 to 2.3 over 1 s loops renders loop 0 at 1, loop 1 at 1 and loop 2 at
            // 0.3, so a sequence's callbacks near the loop ends still run.
            Render(fromLoop, m_Duration, callbacks, false);
            for (int loop = fromLoop + 1; loop <= toLoop && serial == m_Serial; ++loop)
            {
                // Goes back to the start silently; without this a sequence would sweep backwards
                // with its callbacks firing.
                if (restartLoops) Render(loop, 0.0, false, true);
                if (serial == m_Serial) Render(loop, loop == toLoop ? toTime : m_Duration, callbacks, false);
            }
        }
        else if (toLoop < fromLoop)
        {
            // The forward case mirrored, reached for instance when a yoyo sequence runs its
            // children back.
            Render(fromLoop, 0.0, callbacks, false);
            for (int loop = fromLoop - 1; loop >= toLoop && serial == m_Serial; --loop)
            {
                if (restartLoops) Render(loop, m_Duration, false, true);
                if (serial == m_Serial) Render(loop, loop == toLoop ? toTime : 0.0, callbacks, false);
            }
        }
        else
        {
            Render(toLoop, toTime, callbacks, false);
        }
        // The callback has already set its own loop and completion state; writing on from here
        // would undo it.
        if (serial != m_Serial) return false;
    }
    m_CurrentLoop = toLoop;
    // A callback of the render may have destroyed the target or the owner.
    const bool stillAlive = alive && TargetAlive();

    if (callbacks && m_OnUpdate && stillAlive)
    {
        m_OnUpdate();
        if (serial != m_Serial) return false;
    }
    if (!reachedEnd)
    {
        // Moving back from the end reopens the tween, so a later arrival calls m_OnComplete again.
        m_Completed = false;
        return false;
    }
    if (m_Completed) return false;
    // Set before the callback, so Complete called from inside m_OnComplete returns at once.
    m_Completed = true;
    if (callbacks && m_OnComplete && stillAlive)
    {
        m_OnComplete();
        if (serial != m_Serial) return false;
    }
    // True means the end was newly reached without interruption; Tick and Complete use it to apply
    // m_AutoKill.
    return true;
}

} // namespace engine

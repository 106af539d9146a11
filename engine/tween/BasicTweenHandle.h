/*
 * Forwards settings, queries and playback control to one tween through a reference that is checked
 * on every call. A concrete handle derives from this template and passes itself as Self, so
 * chained setters return the concrete type. Calls that change the tween wrap their work in a
 * lambda and go through Do, which runs it only while the tween exists. Queries test IsActive first
 * and otherwise answer false or 0.
 */
#pragma once

#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

#include <limits>
#include <utility>

namespace engine
{

// What TweenHandle and SequenceHandle share: a reference to a tween that reports a killed tween
// as gone, chainable settings, and control. On a gone tween every call does nothing and every
// query answers as for a stopped tween, so code may keep a handle after its tween ended.
template <class Self> class BasicTweenHandle
{
public:
    // nullptr once the tween was killed (or completed with auto-kill).
    Tween* Get() const { return m_Tween.Get(); }
    bool IsActive() const { return m_Tween.IsAlive(); }
    // Explicit, so a handle works in a condition but does not silently turn into a number or take
    // part in arithmetic.
    explicit operator bool() const { return IsActive(); }

    // The order matters here and in the queries below: Get() may be null, and && or ?: keeps it
    // from being dereferenced once the tween is gone.
    bool IsPlaying() const { return IsActive() && Get()->IsPlaying(); }
    bool IsComplete() const { return IsActive() && Get()->IsComplete(); }
    float Elapsed(bool includeLoops = true) const { return IsActive() ? Get()->Elapsed(includeLoops) : 0.0f; }
    float Duration(bool includeLoops = true) const
    {
        return IsActive() ? Get()->Duration(includeLoops) : 0.0f;
    }
    float Delay() const { return IsActive() ? Get()->Delay() : 0.0f; }
    int Loops() const { return IsActive() ? Get()->Loops() : 0; }
    int CompletedLoops() const { return IsActive() ? Get()->CompletedLoops() : 0; }

    // The setters capture their arguments by reference, which holds because Do runs the lambda
    // before it returns and does not store it.
    Self& SetEase(Ease ease)
    {
        return Do([&](Tween& t) { t.SetEase(ease); });
    }
    Self& SetEase(const AnimationCurve& curve)
    {
        return Do([&](Tween& t) { t.SetEase(curve); });
    }
    Self& SetDelay(float seconds)
    {
        return Do([&](Tween& t) { t.SetDelay(seconds); });
    }
    Self& SetLoops(int loops, LoopType type = LoopType::Restart)
    {
        return Do([&](Tween& t) { t.SetLoops(loops, type); });
    }
    // true: runs on unscaled (real) frame time.
    Self& SetUpdate(bool unscaled)
    {
        return Do([&](Tween& t) { t.SetUnscaled(unscaled); });
    }
    Self& SetAutoKill(bool autoKill = true)
    {
        return Do([&](Tween& t) { t.SetAutoKill(autoKill); });
    }
    Self& SetTarget(const Object* target)
    {
        return Do([&](Tween& t) { t.SetTarget(target); });
    }
    // Killed (without callbacks) once owner is destroyed; for tweens a component starts.
    Self& SetOwner(const Object* owner)
    {
        return Do([&](Tween& t) { t.SetOwner(owner); });
    }
    // The callback is moved into the tween only when the lambda runs. On a gone tween it is simply
    // destroyed with the parameter and is never called.
    Self& OnPlay(Action<> callback)
    {
        return Do([&](Tween& t) { t.SetOnPlay(std::move(callback)); });
    }
    Self& OnUpdate(Action<> callback)
    {
        return Do([&](Tween& t) { t.SetOnUpdate(std::move(callback)); });
    }
    Self& OnComplete(Action<> callback)
    {
        return Do([&](Tween& t) { t.SetOnComplete(std::move(callback)); });
    }

    Self& From()
    {
        return Do([](Tween& t) { t.From(); });
    }
    // The value is wrapped in a TweenValue here, so V must be a type TweenValue can be built from.
    // The wrapping happens inside the lambda, so a gone tween costs no conversion.
    template <class V> Self& From(const V& value)
    {
        return Do([&](Tween& t) { t.From(TweenValue(value)); });
    }
    template <class V> Self& ChangeStartValue(const V& value, float newDuration = -1.0f)
    {
        return Do([&](Tween& t) { t.ChangeStartValue(TweenValue(value), newDuration); });
    }
    template <class V>
    Self& ChangeEndValue(const V& value, float newDuration = -1.0f, bool snapStartValue = false)
    {
        return Do([&](Tween& t) { t.ChangeEndValue(TweenValue(value), newDuration, snapStartValue); });
    }
    // Start and end have separate type parameters, so they may be passed as different types; each
    // is converted to a TweenValue on its own.
    template <class V, class W> Self& ChangeValues(const V& start, const W& end, float newDuration = -1.0f)
    {
        return Do([&](Tween& t) { t.ChangeValues(TweenValue(start), TweenValue(end), newDuration); });
    }

    Self& Play()
    {
        return Do([](Tween& t) { t.Play(); });
    }
    Self& Pause()
    {
        return Do([](Tween& t) { t.Pause(); });
    }
    Self& TogglePause()
    {
        return Do([](Tween& t) { t.TogglePause(); });
    }
    // Restart, Complete and Kill return nothing, so they can only stand at the end of a chain.
    void Restart(bool includeDelay = true, float changeDelayTo = -1.0f)
    {
        Do([&](Tween& t) { t.Restart(includeDelay, changeDelayTo); });
    }
    void Complete(bool withCallbacks = true)
    {
        Do([&](Tween& t) { t.Complete(withCallbacks); });
    }
    void Kill(bool complete = false)
    {
        Do([&](Tween& t) { t.Kill(complete); });
    }

    friend bool operator==(const BasicTweenHandle& a, const BasicTweenHandle& b)
    {
        return a.m_Tween == b.m_Tween;
    }

protected:
    // Protected constructors: only a derived handle can be made, which the cast in Do depends on.
    // A default-made handle is meant to refer to no tween.
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(Tween* tween) : m_Tween(tween) {}

    // Looks the tween up once and does not touch it after the action, so an action that kills the
    // tween is fine. The cast is valid only if Self derives from BasicTweenHandle<Self>. The
    // result refers to this very handle: a chain begun on a temporary must be copied into a
    // variable, not bound to a reference.
    template <class F> Self& Do(F&& action)
    {
        if (Tween* tween = m_Tween.Get()) action(*tween);
        return static_cast<Self&>(*this);
    }

    Handle<Tween> m_Tween;
};

} // namespace engine

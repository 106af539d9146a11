#pragma once

#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <memory>
#include <utility>

namespace engine
{

// The "owner still alive" token of an owner that is not an engine::Object (a manager): late
// callbacks (loads, replies, spawns, timer tasks) reach the owner through a Handle from Watch
// or an Action from Bind, which report it gone once the guard expires: at the guard's
// destruction, or at Expire() when the owner is disposed but lives on. An expired guard starts
// a new lifetime on the next Watch, so a disposed-and-reinitialised owner is reachable again by
// what it starts afterwards, never by what it started before. Main thread only.
class LifetimeGuard
{
public:
    LifetimeGuard() = default;
    ~LifetimeGuard() { Expire(); }
    LifetimeGuard(const LifetimeGuard&) = delete;
    LifetimeGuard& operator=(const LifetimeGuard&) = delete;

    // A reference to the owner for the current lifetime.
    template <class T> Handle<T> Watch(T* owner) const { return Handle<T>(owner, Token()); }

    // owner->method while the current lifetime lasts; equal to Action(owner, method), so a timer
    // task or handler made by Bind is removed by an Action made anew.
    template <class T, class... Args> Action<Args...> Bind(T* owner, void (T::*method)(Args...)) const
    {
        return Action<Args...>(Watch(owner), method);
    }

    // Ends the current lifetime: every Handle and Action made from it so far reports the owner
    // gone (idempotent).
    void Expire();

private:
    const std::shared_ptr<LifetimeToken>& Token() const;

    mutable std::shared_ptr<LifetimeToken> m_Token;
};

} // namespace engine

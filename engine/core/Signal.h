#pragma once

#include "engine/core/Action.h"

#include <cstddef>
#include <utility>

namespace engine
{

struct SignalTestPeer;
template <class Self> class SignalSource;

// What a subscriber sees of an event: it can register and unregister handlers, and ask what is
// registered, but not raise the event or clear it. Interfaces and accessors hand this out.
template <class... Args> class Sink
{
public:
    using Handler = Action<Args...>;

    void Add(Handler handler) { m_Handlers.Add(std::move(handler)); }
    bool AddOnce(Handler handler) { return m_Handlers.AddOnce(std::move(handler)); }
    [[nodiscard]] Connection Connect(Handler handler) { return m_Handlers.Connect(std::move(handler)); }
    bool Remove(const Handler& handler) { return m_Handlers.Remove(handler); }
    std::size_t RemoveAll(const Handler& handler) { return m_Handlers.RemoveAll(handler); }
    bool Contains(const Handler& handler) const { return m_Handlers.Contains(handler); }
    std::size_t Count() const { return m_Handlers.Count(); }
    bool Empty() const { return m_Handlers.Empty(); }

protected:
    Sink() = default;
    ~Sink() = default;
    // Copied only as part of a whole Signal.
    Sink(const Sink&) = default;
    Sink& operator=(const Sink&) = default;
    Sink(Sink&&) noexcept = default;
    Sink& operator=(Sink&&) noexcept = default;

    HandlerList<Args...> m_Handlers;
};

// An event raised only by its owner: everyone else sees its Sink. Raising (Invoke, with
// HandlerList's snapshot dispatch) and clearing are open to the owning class alone. A class whose
// events are raised by classes derived from it gives them a protected helper that forwards to
// Invoke. Tests reach the private half only through SignalTestPeer (tests/support/SignalTestPeer.h).
template <class Owner, class... Args> class Signal : public Sink<Args...>
{
public:
    Signal() = default;

private:
    friend Owner;
    friend class SignalSource<Owner>;
    friend struct SignalTestPeer;
    template <class Self> class SignalSource;

    void Invoke(const Args&... args) const { this->m_Handlers.Invoke(args...); }
    void Clear() { this->m_Handlers.Clear(); }
    // The plain list, for the owner's own dispatch helpers (an isolated notify, a snapshot).
    const HandlerList<Args...>& Handlers() const { return this->m_Handlers; }
    // Takes the handlers of a list handed to the owner (a caller's progress listeners).
    void Replace(HandlerList<Args...> handlers) { this->m_Handlers = std::move(handlers); }
};

// The base of an interface whose events are raised by its implementations: they raise through
// Raise, everyone else sees the events' sinks.
template <class Self> class SignalSource
{
protected:
    template <class... Args, class... Values>
    static void Raise(const Signal<Self, Args...>& signal, Values&&... values)
    {
        signal.Invoke(std::forward<Values>(values)...);
    }
};

} // namespace engine

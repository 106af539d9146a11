#pragma once

#include "engine/core/Action.h"

namespace engine
{

// The listeners of a widget notification (a button's click, a toggle's value change). Calls
// them in order with snapshot dispatch (see HandlerList); a listener made from (object, member
// function) can be removed with an equal Action made anew.
template <class... Args> class ListenerList
{
public:
    using Listener = Action<Args...>;

    void AddListener(Listener listener) { m_Handlers.Add(std::move(listener)); }
    // Removes the last registration equal to the listener; false when there is none.
    bool RemoveListener(const Listener& listener) { return m_Handlers.Remove(listener); }
    void RemoveAllListeners() { m_Handlers.Clear(); }
    bool HasListener(const Listener& listener) const { return m_Handlers.Contains(listener); }
    std::size_t ListenerCount() const { return m_Handlers.Count(); }
    void Invoke(const Args&... args) const { m_Handlers.Invoke(args...); }

private:
    HandlerList<Args...> m_Handlers;
};

} // namespace engine

#pragma once

#include "engine/core/Signal.h"

#include <utility>

namespace engine
{

// A test's stand-in for an event's owner: raises or clears a Signal the way only its owner may
// in the game.
struct SignalTestPeer
{
    template <class Owner, class... Args, class... Values>
    static void Raise(const Signal<Owner, Args...>& signal, Values&&... values)
    {
        signal.Invoke(std::forward<Values>(values)...);
    }

    template <class Owner, class... Args> static void Clear(Signal<Owner, Args...>& signal)
    {
        signal.Clear();
    }
};

} // namespace engine

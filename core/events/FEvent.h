#pragma once

#include "core/events/FEventRegister.h"

#include <type_traits>

namespace LumoFrameWork
{

// The raising side of a typed event. A broadcast calls every subscriber in subscription order
// and isolates nothing: a subscriber that throws stops it, and the raiser sees the exception.
template <class... Args> class FEvent final : public FEventRegister<Args...>
{
public:
    FEvent() = default;

    void BroadCastEvent(const std::type_identity_t<Args>&... args) const
    {
        this->BroadCastEventCore(args...);
    }
};

} // namespace LumoFrameWork

#pragma once

#include "core/events/FEventRegisterBase.h"

#include <cstddef>
#include <utility>

namespace LumoFrameWork
{

// The listening side of a typed event (zero or more arguments): code that may only listen is
// handed this type.
template <class... Args> class FEventRegister : public FEventRegisterBase<Args...>
{
    using Base = FEventRegisterBase<Args...>;

public:
    using typename Base::Callback;
    using typename Base::ReleaseHandle;

    void AddEventHandler(Callback cb) { this->AddEventHandlerCore(std::move(cb)); }
    // Removes every subscription equal to cb.
    void RemoveEventHandler(const Callback& cb) { this->RemoveEventHandlerCore(cb); }
    // Subscribes cb; releasing the handle removes every subscription equal to cb. Dropping the
    // handle without Release keeps the subscription.
    ReleaseHandle Subscribe(Callback cb) { return this->SubscribeCore(std::move(cb)); }
    // Subscribes cb for as long as the connection lives (it unsubscribes when destroyed); the
    // way for an owner to tie a subscription to its own lifetime.
    [[nodiscard]] engine::Connection Connect(Callback cb) { return this->ConnectCore(std::move(cb)); }

    std::size_t HandlerCount() const { return this->_delegate ? this->_delegate->Count() : 0; }

protected:
    FEventRegister() = default;
    ~FEventRegister() = default;
};

} // namespace LumoFrameWork

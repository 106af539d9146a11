#pragma once

#include "core/events/IRelease.h"
#include "engine/core/Action.h"

#include <memory>
#include <utility>

namespace LumoFrameWork
{

// The callback list of one typed event. The list is copy-on-write: a broadcast works on the list
// as it was when it began. Release handles and connections hold the list weakly, so one
// outliving its event releases nothing and breaks nothing.
template <class... Args> class FEventRegisterBase
{
public:
    using Callback = engine::Action<Args...>;
    using ReleaseHandle = std::shared_ptr<IRelease>;

protected:
    using Delegate = engine::HandlerList<Args...>;

    FEventRegisterBase() = default;
    ~FEventRegisterBase() = default;
    FEventRegisterBase(const FEventRegisterBase&) = delete;
    FEventRegisterBase& operator=(const FEventRegisterBase&) = delete;

    void AddEventHandlerCore(Callback d) { Delegate_().Add(std::move(d)); }

    // Removes every entry equal to d, not only the last one.
    void RemoveEventHandlerCore(const Callback& d)
    {
        if (_delegate) _delegate->RemoveAll(d);
    }

    ReleaseHandle SubscribeCore(Callback cb)
    {
        AddEventHandlerCore(cb);
        return std::make_shared<HandlerRemover>(_delegate, std::move(cb));
    }

    engine::Connection ConnectCore(Callback cb) { return Delegate_().Connect(std::move(cb)); }

    void BroadCastEventCore(const Args&... args) const
    {
        // Held for the broadcast: a subscriber may destroy the event's owner.
        if (const std::shared_ptr<Delegate> d = _delegate) d->Invoke(args...);
    }

    // Made on first subscription, so an event costs nothing until someone listens.
    std::shared_ptr<Delegate> _delegate;

private:
    class HandlerRemover final : public IRelease
    {
    public:
        HandlerRemover(std::weak_ptr<Delegate> event, Callback callback)
            : m_Event(std::move(event)), m_Callback(std::move(callback))
        {
        }

        void Release() override
        {
            if (auto event = m_Event.lock()) event->RemoveAll(m_Callback);
        }

    private:
        std::weak_ptr<Delegate> m_Event;
        Callback m_Callback;
    };

    Delegate& Delegate_()
    {
        if (!_delegate) _delegate = std::make_shared<Delegate>();
        return *_delegate;
    }
};

} // namespace LumoFrameWork

#pragma once

#include "engine/core/Action.h"

#include <exception>
#include <string_view>
#include <type_traits>

// The isolated notification: every handler is called on its own, and one that fails is logged
// and does not stop the others or reach the caller.
namespace Tools
{

namespace Detail
{
// Logs "action通知异常-->" with the failure's text.
void LogNotifyFailure(std::string_view what);

template <class F> void NotifyOne(F&& call)
{
    try
    {
        call();
    }
    catch (const std::exception& e)
    {
        LogNotifyFailure(e.what());
    }
    catch (...)
    {
        LogNotifyFailure("unknown exception");
    }
}
} // namespace Detail

template <class... Args>
void Notify(const engine::Action<Args...>& action, const std::type_identity_t<Args>&... args)
{
    if (action) Detail::NotifyOne([&] { action(args...); });
}

// Walks the list as it was when the call began, like any broadcast.
template <class... Args>
void Notify(const engine::HandlerList<Args...>& actions, const std::type_identity_t<Args>&... args)
{
    if (actions.Empty()) return;
    for (const auto& action : actions.Snapshot())
        Detail::NotifyOne([&] { action(args...); });
}

} // namespace Tools

#pragma once

#include "engine/core/Action.h"
#include "engine/core/Exceptions.h"

#include <exception>
#include <string>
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
    catch (...)
    {
        LogNotifyFailure(engine::Exceptions::CurrentText());
    }
}
} // namespace Detail

template <class... Args>
void Notify(const engine::Action<Args...>& action, const std::type_identity_t<Args>&... args)
{
    if (action) Detail::NotifyOne([&] { action(args...); });
}

// A failure the caller asked to hear of: `line` is logged, then `told` goes to onFailed (when
// given) as an isolated notification.
void NotifyFailure(const engine::Action<const std::string&>& onFailed, std::string_view line,
                   const std::string& told);
// The same when the caller is told the logged line.
void NotifyFailure(const engine::Action<const std::string&>& onFailed, const std::string& why);

// Walks the list as it was when the call began, like any broadcast.
template <class... Args>
void Notify(const engine::HandlerList<Args...>& actions, const std::type_identity_t<Args>&... args)
{
    if (actions.Empty()) return;
    for (const auto& action : actions.Snapshot())
        Detail::NotifyOne([&] { action(args...); });
}

} // namespace Tools

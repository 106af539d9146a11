#pragma once

#include "engine/core/Action.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <utility>

// Calls optional callbacks: an absent callback is skipped. SafeInvoke(callback, args...) lets a
// failure reach the caller; SafeInvoke(callback, args..., exceptionAction) hands it to the
// handler instead. A list of handlers is invoked as a whole: a failing handler stops the later
// ones (and, with a handler, the handler runs once).
struct ActionExtentions
{
    using ExceptionAction = std::function<void(const std::exception&)>;

    template <class... Args, class... Rest>
    static void SafeInvoke(const engine::Action<Args...>& invocationTarget, Rest&&... rest)
    {
        Dispatch<sizeof...(Args)>(
            static_cast<bool>(invocationTarget),
            [&](auto&&... args) { invocationTarget(std::forward<decltype(args)>(args)...); },
            std::forward<Rest>(rest)...);
    }

    template <class... Args, class... Rest>
    static void SafeInvoke(const engine::HandlerList<Args...>& invocationTarget, Rest&&... rest)
    {
        Dispatch<sizeof...(Args)>(
            !invocationTarget.Empty(), [&](const auto&... args) { invocationTarget.Invoke(args...); },
            std::forward<Rest>(rest)...);
    }

private:
    template <std::size_t Arity, class Call, class... Rest>
    static void Dispatch(bool present, Call&& call, Rest&&... rest)
    {
        static_assert(sizeof...(Rest) == Arity || sizeof...(Rest) == Arity + 1,
                      "SafeInvoke takes the callback's arguments, optionally followed by an error handler");
        if (!present) return;
        if constexpr (sizeof...(Rest) == Arity)
        {
            call(std::forward<Rest>(rest)...);
        }
        else
        {
            auto all = std::forward_as_tuple(std::forward<Rest>(rest)...);
            const ExceptionAction handler(std::get<Arity>(all));
            Guarded([&] { CallFirst(call, all, std::make_index_sequence<Arity>{}); }, handler);
        }
    }

    template <class Call, class Tuple, std::size_t... I>
    static void CallFirst(Call& call, Tuple& all, std::index_sequence<I...>)
    {
        call(std::get<I>(all)...);
    }

    template <class F> static void Guarded(F&& call, const ExceptionAction& exceptionAction)
    {
        // Without a handler there is nowhere to hand the failure: it goes on to the caller.
        if (!exceptionAction)
        {
            call();
            return;
        }
        try
        {
            call();
        }
        catch (const std::exception& e)
        {
            exceptionAction(e);
        }
        catch (...)
        {
            exceptionAction(std::runtime_error("unknown exception"));
        }
    }
};

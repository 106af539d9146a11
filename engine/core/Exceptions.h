#pragma once

#include "engine/core/Log.h"

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

namespace engine
{

// How a caught exception reaches the log: every place that isolates a call (a handler, a
// component, a callback) reports it the same way and the frame goes on.
class Exceptions
{
public:
    // what() of a std::exception, "unknown exception" for anything else.
    static std::string Text(const std::exception_ptr& error);
    // The same for the exception being handled; only inside a catch block.
    static std::string CurrentText();

    // Runs call; whatever it throws is logged as "<context>: <text>" and goes no further.
    // context is a text or a function giving one, asked for only when something threw, so the
    // common path builds no text. True when call returned normally.
    template <class F, class Context> static bool RunLogged(F&& call, Context&& context)
    {
        try
        {
            std::forward<F>(call)();
            return true;
        }
        catch (...)
        {
            if constexpr (std::is_invocable_v<Context&>)
                Log::Error(std::string(context()) + ": " + CurrentText());
            else
                Log::Error(std::string(context) + ": " + CurrentText());
            return false;
        }
    }
};

} // namespace engine

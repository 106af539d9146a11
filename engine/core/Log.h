#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace engine
{

enum class LogLevel
{
    Info,
    Error
};

// The engine's console: two levels, standard error by default. Tests swap the sink.
class Log
{
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Error(std::string_view message);
    // An error line that names its place itself: "Class.Method: what", from where it is called
    // (a lambda counts as the function it is written in), instead of a prefix written by hand.
    static void Failure(std::string_view what,
                        const std::source_location& where = std::source_location::current());

    // "Class.Method" of a function (see Failure): the last two names of its qualified name,
    // template arguments and parameters left out. A free function reads "Namespace.Function",
    // or just "Function" inside an anonymous namespace.
    static std::string Place(const std::source_location& where);
    static std::string Place(std::string_view functionName);

    // Replaces the sink; returns the previous one so it can be restored.
    static Sink SetSink(Sink sink);
    static void ResetSink();
};

} // namespace engine

#pragma once

#include <functional>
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

    // Replaces the sink; returns the previous one so it can be restored.
    static Sink SetSink(Sink sink);
    static void ResetSink();
};

} // namespace engine

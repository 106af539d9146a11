#include "engine/core/Log.h"

#include <cstdio>

namespace engine
{
namespace
{

void WriteToStandardError(LogLevel level, std::string_view message)
{
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
                 static_cast<int>(message.size()), message.data());
}

Log::Sink& CurrentSink()
{
    static Log::Sink sink = WriteToStandardError;
    return sink;
}

} // namespace

void Log::Info(std::string_view message)
{
    CurrentSink()(LogLevel::Info, message);
}

void Log::Error(std::string_view message)
{
    CurrentSink()(LogLevel::Error, message);
}

Log::Sink Log::SetSink(Sink sink)
{
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStandardError);
    return previous;
}

void Log::ResetSink()
{
    CurrentSink() = WriteToStandardError;
}

} // namespace engine

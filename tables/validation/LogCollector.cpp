/*
 * Takes the place of the engine's log sink for its lifetime; collectors may nest, provided the
 * inner one ends before the one it replaced.
 */
#include "tables/validation/LogCollector.h"

#include <utility>

LogCollector::LogCollector()
{
    m_Previous = engine::Log::SetSink(
        [this](engine::LogLevel level, std::string_view text)
        {
            if (level == engine::LogLevel::Error) m_Errors.emplace_back(text);
        });
}

LogCollector::~LogCollector()
{
    if (m_Previous)
        engine::Log::SetSink(std::move(m_Previous));
    else
        engine::Log::ResetSink();
}

std::vector<std::string> LogCollector::Take()
{
    return std::exchange(m_Errors, {});
}

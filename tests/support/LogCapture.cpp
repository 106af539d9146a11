/*
 * Swaps the engine's log sink for one that stores lines in memory, and answers queries by scanning
 * them.
 */
#include "support/LogCapture.h"

namespace testing_support
{

LogCapture::LogCapture()
{
    // The sink holds this, so nested captures must end in reverse order, each putting back the
    // sink it found.
    m_Previous = engine::Log::SetSink(
        [this](engine::LogLevel level, std::string_view text) {
            // Copied, because the viewed text may not outlast the call.
            m_Lines.push_back({level, std::string(text)});
        });
}

LogCapture::~LogCapture()
{
    engine::Log::SetSink(m_Previous);
}

std::vector<std::string> LogCapture::Errors() const
{
    std::vector<std::string> out;
    for (const auto& line : m_Lines)
        if (line.level == engine::LogLevel::Error) out.push_back(line.text);
    return out;
}

// Looks at lines of every level, unlike HasError.
bool LogCapture::Contains(const std::string& fragment) const
{
    for (const auto& line : m_Lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::HasError(const std::string& fragment) const
{
    for (const auto& line : m_Lines)
        if (line.level == engine::LogLevel::Error && line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

std::size_t LogCapture::ErrorCount() const
{
    std::size_t n = 0;
    for (const auto& line : m_Lines)
        n += line.level == engine::LogLevel::Error ? 1 : 0;
    return n;
}

} // namespace testing_support

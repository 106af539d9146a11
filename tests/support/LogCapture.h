#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace testing_support
{

// Captures every log line while alive; restores the previous sink afterwards.
class LogCapture
{
public:
    struct Line
    {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return m_Lines; }
    std::vector<std::string> Errors() const;
    // True when some line of the level contains the fragment.
    bool Contains(const std::string& fragment) const;
    bool HasError(const std::string& fragment) const;
    std::size_t ErrorCount() const;
    void Clear() { m_Lines.clear(); }

private:
    std::vector<Line> m_Lines;
    engine::Log::Sink m_Previous;
};

} // namespace testing_support

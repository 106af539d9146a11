#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

// Collects the engine's error lines while alive, so the validator can report what a content
// load complained about; information lines are dropped. Restores the previous sink.
class LogCollector
{
public:
    LogCollector();
    ~LogCollector();
    LogCollector(const LogCollector&) = delete;
    LogCollector& operator=(const LogCollector&) = delete;

    // The errors logged since the last Take, and forgets them.
    std::vector<std::string> Take();

private:
    std::vector<std::string> m_Errors;
    engine::Log::Sink m_Previous;
};

#include "player/RecordCheck.h"

#include "engine/core/Log.h"

#include <utility>

RecordCheck::RecordCheck(std::string record, std::function<void()> keepAside)
    : m_Record(std::move(record)), m_KeepAside(std::move(keepAside))
{
}

void RecordCheck::Report(std::string_view member, std::string_view problem, std::string_view instead)
{
    // Kept before the first value is replaced; the caller replaces it after this returns.
    if (m_Count++ == 0 && m_KeepAside) m_KeepAside();
    engine::Log::Error(m_Record + ": member " + std::string(member) + " " + std::string(problem) + "; " +
                       std::string(instead));
}

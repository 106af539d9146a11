#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sdk
{

// The file the attribution and analytics stand-ins report to: one JSON object per line,
// {"time": UTC milliseconds of the game's clock, "source", "event", "parameters": {...}},
// appended in the order reported. A line that cannot be written is logged and dropped; the
// game never sees the failure.
class SdkEventLog
{
public:
    static constexpr const char* FileName = "sdk_events.jsonl";

    // The file <dataFolder>/sdk_events.jsonl.
    explicit SdkEventLog(const std::filesystem::path& dataFolder);

    // False (logged) when the line could not be written.
    bool Append(std::string_view source, std::string_view event, const nlohmann::ordered_json& parameters);

    const std::filesystem::path& File() const { return m_File; }
    std::uint64_t FailedWrites() const { return m_FailedWrites; }

private:
    std::filesystem::path m_File;
    std::uint64_t m_FailedWrites = 0;
};

} // namespace sdk

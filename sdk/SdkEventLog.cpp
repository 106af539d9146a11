/*
 * Records events as lines of JSON at the end of a file. Append builds the complete line in memory,
 * then opens the file, writes and flushes, so no handle is kept between calls.
 */
#include "sdk/SdkEventLog.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <fstream>

namespace sdk
{

SdkEventLog::SdkEventLog(const std::filesystem::path& dataFolder) : m_File(dataFolder / FileName) {}

bool SdkEventLog::Append(std::string_view source, std::string_view event,
                         const nlohmann::ordered_json& parameters)
{
    nlohmann::ordered_json line;
    line["time"] = engine::Clock::UtcMilliseconds();
    line["source"] = std::string(source);
    line["event"] = std::string(event);
    // Null, an array or a plain value is written as {}, so a reader finds an object here in every
    // line.
    line["parameters"] = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
    // Texts from outside may carry invalid UTF-8; they are written with replacement characters
    // rather than making the whole line fail.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    std::ofstream out(m_File, std::ios::binary | std::ios::app);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Brings out an error still held back by the stream's buffer, so the check below sees it.
    if (out) out.flush();
    if (!out)
    {
        ++m_FailedWrites;
        engine::Log::Failure("could not write event \"" + std::string(event) + "\" to " + m_File.string());
        return false;
    }
    return true;
}

} // namespace sdk

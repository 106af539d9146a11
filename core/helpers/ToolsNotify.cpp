/*
 * Logs failures and passes them on to an optional handler, whose own exceptions are caught by
 * Notify and end in LogNotifyFailure.
 */
#include "core/helpers/ToolsNotify.h"

#include "engine/core/Log.h"

#include <string>

namespace Tools::Detail
{

void LogNotifyFailure(std::string_view what)
{
    std::string line = "action通知异常-->";
    line += what;
    engine::Log::Error(line);
}

} // namespace Tools::Detail

namespace Tools
{

void NotifyFailure(const engine::Action<const std::string&>& onFailed, std::string_view line,
                   const std::string& told)
{
    // Logging first keeps the line even when onFailed is empty or throws.
    engine::Log::Error(line);
    Notify(onFailed, told);
}

void NotifyFailure(const engine::Action<const std::string&>& onFailed, const std::string& why)
{
    NotifyFailure(onFailed, why, why);
}

} // namespace Tools

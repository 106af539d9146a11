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

#pragma once

#include "platform/minigame/OperationResult.h"

#include "engine/routine/Task.h"

#include <cstdint>
#include <map>
#include <string>

namespace Ferrant
{

// Conversion reports to the publisher's backend.
class AdTracking
{
public:
    enum class Action : std::int32_t
    {
        Active = 0,
        Register = 1,
        KeyAction = 25,
    };

    struct ReqReportAction
    {
        std::string uid;
        Action event_type = Action::Active;
        std::map<std::string, std::string> query;
    };

    static constexpr const char* ReportPath = "/default/put/v2/reportWX";

    // Succeeds exactly when the reply is an envelope with code 0, whatever else it carries; a
    // reply that is no envelope (none, empty, not JSON) fails with code -1.
    static engine::Task<OperationResult> ReportAction(Action action);
    static const char* ActionName(Action action);
};

} // namespace Ferrant

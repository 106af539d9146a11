/*
 * Gathers the names of all null services into one error line, so a single start shows every gap
 * instead of only the first; the second overload delegates to this check and adds a callback for
 * the miss.
 */
#include "core/injection/RequiredServices.h"

#include "engine/core/Log.h"

#include <string>

namespace Injection
{

bool HasRequiredServices(std::string_view owner, std::initializer_list<RequiredService> services)
{
    std::string missing;
    for (const RequiredService& required : services)
    {
        if (required.service != nullptr) continue;
        if (!missing.empty()) missing += ", ";
        missing += required.name;
    }
    if (missing.empty()) return true;
    engine::Log::Error(std::string(owner) + ": missing required services: " + missing +
                       "; it does not start");
    return false;
}

bool HasRequiredServices(std::string_view owner, std::initializer_list<RequiredService> services,
                         const engine::Action<>& goOn)
{
    if (HasRequiredServices(owner, services)) return true;
    // An empty goOn is skipped; the result is still false.
    if (goOn) goOn();
    return false;
}

} // namespace Injection

#pragma once

#include "engine/core/Action.h"

#include <initializer_list>
#include <string_view>

namespace Injection
{

// One service an object cannot run without: its name for the log and what the object holds.
struct RequiredService
{
    std::string_view name;
    const void* service;
};

// Checks, once where an object receives its services, that every required one is there. A miss
// is logged as one error naming the owner and each missing service; the owner then does not
// start, and its code relies on them from there on. True when none is missing.
bool HasRequiredServices(std::string_view owner, std::initializer_list<RequiredService> services);
// The same for a manager in the loading sequence: on a miss goOn runs, so the sequence goes on
// without it.
bool HasRequiredServices(std::string_view owner, std::initializer_list<RequiredService> services,
                         const engine::Action<>& goOn);

} // namespace Injection

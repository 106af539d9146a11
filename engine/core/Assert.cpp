#include "engine/core/Assert.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine
{

void AssertionFailed(std::string_view condition, std::string_view message, const std::source_location& where)
{
    // Straight to standard error: the installed log sink may be a test's capture, and the
    // process ends here.
    const std::string place = Log::Place(where);
    std::fprintf(stderr, "[assert] %s (%s:%u): %.*s (%.*s)\n", place.c_str(), where.file_name(),
                 static_cast<unsigned>(where.line()), static_cast<int>(message.size()), message.data(),
                 static_cast<int>(condition.size()), condition.data());
    std::fflush(stderr);
    std::abort();
}

} // namespace engine

#pragma once

#include <source_location>
#include <string_view>

// ENGINE_ASSERT(condition, message): a programming error, never a check of outside input (bad
// content, records, replies and settings are logged failures). In debug builds a false condition
// writes the place, the condition and the message to standard error and aborts; in release
// builds the condition is not evaluated.
#ifndef NDEBUG
#define ENGINE_ASSERT(condition, message)                                                                    \
    ((condition) ? static_cast<void>(0)                                                                      \
                 : ::engine::AssertionFailed(#condition, (message), std::source_location::current()))
#else
#define ENGINE_ASSERT(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif

namespace engine
{

[[noreturn]] void AssertionFailed(std::string_view condition, std::string_view message,
                                  const std::source_location& where);

} // namespace engine

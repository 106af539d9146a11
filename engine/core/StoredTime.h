#pragma once

#include <cstdint>

// Stored times against a clock the player can set back. A clock behind a stored time moves
// nothing stored and lets no time pass; once it is set right only the time that really passed
// counts.
namespace engine::StoredTime
{

// Seconds from a stored time to now, never below 0.
std::int64_t Elapsed(std::int64_t stored, std::int64_t now);
// What a take at now keeps: a stored time only ever moves forward.
std::int64_t Forward(std::int64_t stored, std::int64_t now);
// Seconds left of a period that began at stored, within 0..period (0 for a period of 0 or less).
std::int64_t Remain(std::int64_t stored, std::int64_t period, std::int64_t now);

} // namespace engine::StoredTime

namespace engine
{

// A Unix time for a record's 32-bit field: clamped to 0..INT32_MAX.
std::int32_t ToUnix32(std::int64_t seconds);

} // namespace engine

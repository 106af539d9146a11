#pragma once

#include "engine/core/Clock.h"

#include <cstdint>

// Day numbers of civil dates, beside engine::Clock's local calendar: the one place the game's
// date arithmetic lives.
namespace engine::CivilDays
{

// Days since 1970-01-01 of a civil date (proleptic Gregorian, any year).
std::int64_t FromDate(int year, int month, int day);
// Days since 1970-01-01 of today's local date.
std::int64_t Today();
// The UTC calendar fields of a Unix time (no time zone: isDst false, offset 0).
LocalTime ToUtc(std::int64_t utcSeconds);
// A date as the number yyyymmdd, as records keep their last-reset dates.
std::int32_t DateNumber(const LocalTime& date);

} // namespace engine::CivilDays

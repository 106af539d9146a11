#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Duration texts of the count-downs (t in whole seconds; a negative duration shows as 0) and
// the date-text checks.
namespace Tools
{

// Language ids of the day and hour units.
inline constexpr std::int32_t DayUnitTextId = 11031;
inline constexpr std::int32_t HourUnitTextId = 11032;

// "HH:MM:SS", hours growing past two digits: 3725 gives 01:02:05.
std::string GetTimeHour(std::int32_t t);
// "MM:SS", minutes growing past two digits: 65 gives 01:05, 6000 gives 100:00.
std::string GetTimeSecond(std::int32_t t);
// Whole minutes, two digits at least: 125 gives 02.
std::string GetTimeMinute(std::int32_t t);
// Whole days rounded up and the day unit.
std::string GetTimeDay(std::int32_t t);
// Whole days, the day unit, the hours of the rest rounded up (two digits), the hour unit.
std::string GetTimeDayHour(std::int32_t t);

// The days since 1970-01-01 of a date text "year/month/day". A field that is not a number is
// skipped and keeps the calendar's first value (year 1, month 1, day 1); a text without three
// fields, a number out of range or a date that does not exist is logged with place: none.
std::optional<std::int64_t> DateTextDays(std::string_view text, std::string_view place);

// Whether the date text "year/month/day" lies before today's local date. A text that is not
// such a date is logged and answers false.
bool IsLargeTime(std::string_view lastT);
// Calendar days from the date text to today's local date, never below 0 (0 for a bad text,
// which is logged).
std::int32_t DistanceLastTime(std::string_view lastT);

} // namespace Tools

/*
 * Converts between civil dates and day counts from 1970-01-01 in integer arithmetic, working in
 * 400-year eras of 146097 days and in years that start in March, so a leap day comes last in its
 * year.
 */
#include "engine/core/CivilDays.h"

namespace engine::CivilDays
{

std::int64_t FromDate(int year, int month, int day)
{
    std::int64_t y = year;
    y -= month <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 gives y 1969, era 4, yoe 369, doy 306 and doe 135080, and 584388 + 135080 -
    // 719468 is 0.
    return era * 146097 + doe - 719468;
}

std::int64_t Today()
{
    const LocalTime today = Clock::Local();
    return FromDate(today.year, today.month, today.day);
}

LocalTime ToUtc(std::int64_t utcSeconds)
{
    std::int64_t days = utcSeconds / 86400;
    std::int64_t rest = utcSeconds % 86400;
    // Division truncates towards zero, so second -1 gives day 0 and rest -1; this makes it day -1,
    // 23:59:59.
    if (rest < 0)
    {
        rest += 86400;
        --days;
    }
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    LocalTime out;
    out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    out.year = static_cast<int>(yoe + era * 400 + (out.month <= 2 ? 1 : 0));
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest % 3600 / 60);
    out.second = static_cast<int>(rest % 60);
    // The 11 keeps the sum positive for days before 1970: day -1 gives 10 % 7 = 3, a Wednesday.
    out.weekDay = static_cast<int>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
    out.yearDay = static_cast<int>(days - FromDate(out.year, 1, 1));
    return out;
}

std::int32_t DateNumber(const LocalTime& date)
{
    return date.year * 10000 + date.month * 100 + date.day;
}

} // namespace engine::CivilDays

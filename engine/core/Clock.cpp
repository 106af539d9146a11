/*
 * Serves wall time, monotonic time and local calendar conversions. Reads of the time go through
 * Source(), which picks the installed source if there is one and otherwise a system clock built on
 * first use. The conversions take the instant as an argument and lean on the C library's time zone
 * state, so installing a source changes what now is but not how it maps to local fields.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine
{
namespace
{

std::int64_t SteadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

IClockSource*& InstalledSource()
{
    static IClockSource* source = nullptr;
    return source;
}

// Rounds towards minus infinity, so -1 ms falls in second -1; plain division would put it in
// second 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

} // namespace

SystemClockSource::SystemClockSource() : m_StartMonotonic(SteadyMilliseconds()) {}

std::int64_t SystemClockSource::UtcMilliseconds() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClockSource::MonotonicMilliseconds() const
{
    return SteadyMilliseconds() - m_StartMonotonic;
}

VirtualClockSource::VirtualClockSource(std::int64_t utcMilliseconds) : m_Utc(utcMilliseconds) {}

void VirtualClockSource::AdvanceMilliseconds(std::int64_t ms)
{
    // Ignoring zero and negative steps keeps monotonic time from going back.
    if (ms <= 0) return;
    m_Utc += ms;
    m_Monotonic += ms;
}

void VirtualClockSource::AdvanceSeconds(double seconds)
{
    AdvanceMilliseconds(static_cast<std::int64_t>(seconds * 1000.0 + 0.5));
}

IClockSource& Clock::Source()
{
    if (InstalledSource() != nullptr) return *InstalledSource();
    static SystemClockSource system;
    return system;
}

void Clock::SetSource(IClockSource* source)
{
    InstalledSource() = source;
}

std::int64_t Clock::UtcMilliseconds()
{
    return Source().UtcMilliseconds();
}

std::int64_t Clock::UtcSeconds()
{
    return FloorDiv(Source().UtcMilliseconds(), 1000);
}

std::int64_t Clock::MonotonicMilliseconds()
{
    return Source().MonotonicMilliseconds();
}

void Clock::ReloadTimeZone()
{
    // localtime_r need not re-read TZ by itself, so a changed zone takes hold through this call.
    tzset();
}

LocalTime Clock::ToLocal(std::int64_t utcSeconds)
{
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalTime out;
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    out.weekDay = tm.tm_wday;
    out.yearDay = tm.tm_yday;
    out.isDst = tm.tm_isdst > 0;
    out.utcOffsetSeconds = tm.tm_gmtoff;
    return out;
}

std::int64_t Clock::FromLocal(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value has mktime work out whether daylight saving applies at that local time.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

std::int64_t Clock::LocalMidnight(std::int64_t utcSeconds, int days)
{
    const LocalTime local = ToLocal(utcSeconds);
    // Counting in calendar days rather than 86400-second steps stays right across a day of 23 or
    // 25 hours; 31 January plus 1 becomes day 32, which mktime turns into 1 February.
    return FromLocal(local.year, local.month, local.day + days, 0, 0, 0);
}

} // namespace engine

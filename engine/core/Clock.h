#pragma once

#include <cstdint>

namespace engine
{

// Local calendar fields of one instant in the process's time zone (TZ).
struct LocalTime
{
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekDay = 4; // 0 = Sunday .. 6 = Saturday
    int yearDay = 0; // 0..365
    bool isDst = false;
    std::int64_t utcOffsetSeconds = 0;
};

// Where "now" comes from. The system clock in the game; a virtual clock in tests and autoplay.
class IClockSource
{
public:
    virtual ~IClockSource() = default;
    virtual std::int64_t UtcMilliseconds() const = 0;
    virtual std::int64_t MonotonicMilliseconds() const = 0;
};

class SystemClockSource final : public IClockSource
{
public:
    SystemClockSource();
    std::int64_t UtcMilliseconds() const override;
    std::int64_t MonotonicMilliseconds() const override;

private:
    std::int64_t m_StartMonotonic;
};

// A clock that moves only when told; moving the wall time back is allowed, monotonic time never
// goes back.
class VirtualClockSource final : public IClockSource
{
public:
    explicit VirtualClockSource(std::int64_t utcMilliseconds = 1767225600000LL); // 2026-01-01 00:00 UTC
    std::int64_t UtcMilliseconds() const override { return m_Utc; }
    std::int64_t MonotonicMilliseconds() const override { return m_Monotonic; }

    void SetUtcMilliseconds(std::int64_t utc) { m_Utc = utc; }
    void SetUtcSeconds(std::int64_t utc) { m_Utc = utc * 1000; }
    // Moves both wall and monotonic time forward.
    void AdvanceMilliseconds(std::int64_t ms);
    void AdvanceSeconds(double seconds);

private:
    std::int64_t m_Utc;
    std::int64_t m_Monotonic = 0;
};

// Every read of "now" in the game goes through here.
class Clock
{
public:
    static std::int64_t UtcSeconds();
    static std::int64_t UtcMilliseconds();
    static std::int64_t MonotonicMilliseconds();

    static LocalTime Local() { return ToLocal(UtcSeconds()); }
    static LocalTime ToLocal(std::int64_t utcSeconds);
    // The UTC instant of a local civil time; out-of-range fields are normalised (day 32 is the
    // next month's 1st), and a time that does not exist on a DST change moves forward.
    static std::int64_t FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Local midnight of the local date `days` after the date of utcSeconds.
    static std::int64_t LocalMidnight(std::int64_t utcSeconds, int days = 0);

    // Installs a source (not owned); nullptr returns to the system clock.
    static void SetSource(IClockSource* source);
    static IClockSource& Source();
    // Re-reads TZ (call after changing it).
    static void ReloadTimeZone();
};

} // namespace engine

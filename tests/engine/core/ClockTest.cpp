/*
 * Checks engine::Clock against a virtual clock that the tests set and advance by hand. While a
 * VirtualClock exists, the static Clock functions answer from it, so each test creates one first
 * and then compares UTC, monotonic and local time. The local cases use a zone with daylight
 * saving, where a day may last 23 hours and an hour can be skipped or repeated.
 */
#include "engine/core/Clock.h"

#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

using engine::Clock;
using engine::LocalTime;
using testing_support::VirtualClock;

// This zone is one hour ahead of UTC in winter and two in summer, so its midnight falls at 23:00
// or 22:00 UTC.
constexpr const char* kBerlin = "Europe/Berlin";

// Expected local fields. Months count from 1, while yearDay counts from 0 and weekDay from 0 for
// Sunday: 1 February 2026 is a Sunday with yearDay 31. The offset is in seconds.
struct Fields
{
    int year, month, day, hour, minute, second, weekDay, yearDay;
    bool isDst;
    std::int64_t offset;
};

void ExpectFields(const LocalTime& t, const Fields& f, const char* where)
{
    EXPECT_EQ(t.year, f.year) << where;
    EXPECT_EQ(t.month, f.month) << where;
    EXPECT_EQ(t.day, f.day) << where;
    EXPECT_EQ(t.hour, f.hour) << where;
    EXPECT_EQ(t.minute, f.minute) << where;
    EXPECT_EQ(t.second, f.second) << where;
    EXPECT_EQ(t.weekDay, f.weekDay) << where;
    EXPECT_EQ(t.yearDay, f.yearDay) << where;
    EXPECT_EQ(t.isDst, f.isDst) << where;
    EXPECT_EQ(t.utcOffsetSeconds, f.offset) << where;
}

// The virtual clock stepped one second over each boundary; the fields on both sides.
TEST(ClockTest, LocalFieldsOnBothSidesOfMidnightAndDaylightChanges)
{
    struct Crossing
    {
        const char* where;
        std::int64_t lastSecondBefore; // UTC
        Fields before;
        Fields after;
    };
    // Both clock changes happen at 01:00 UTC. Going forward, 01:59:59 is followed by 03:00:00 and
    // the offset grows from 3600 to 7200; going back, 02:59:59 is followed by 02:00:00, so only
    // isDst and the offset tell the repeated hour apart.
    const Crossing crossings[] = {
        {"local midnight into February",
         1769900399, // 2026-01-31 22:59:59 UTC
         {2026, 1, 31, 23, 59, 59, 6, 30, false, 3600},
         {2026, 2, 1, 0, 0, 0, 0, 31, false, 3600}},
        {"local midnight into the new year",
         1798757999, // 2026-12-31 22:59:59 UTC
         {2026, 12, 31, 23, 59, 59, 4, 364, false, 3600},
         {2027, 1, 1, 0, 0, 0, 5, 0, false, 3600}},
        {"clocks go forward",
         1774745999, // 2026-03-29 00:59:59 UTC
         {2026, 3, 29, 1, 59, 59, 0, 87, false, 3600},
         {2026, 3, 29, 3, 0, 0, 0, 87, true, 7200}},
        {"clocks go back",
         1792889999, // 2026-10-25 00:59:59 UTC
         {2026, 10, 25, 2, 59, 59, 0, 297, true, 7200},
         {2026, 10, 25, 2, 0, 0, 0, 297, false, 3600}},
    };
    for (const Crossing& c : crossings)
    {
        VirtualClock clock(c.lastSecondBefore, kBerlin);
        const std::int64_t monotonic = Clock::MonotonicMilliseconds();
        ExpectFields(Clock::Local(), c.before, c.where);
        clock.AdvanceSeconds(1.0);
        EXPECT_EQ(Clock::UtcSeconds(), c.lastSecondBefore + 1) << c.where;
        // One second passes here even when the local hour jumps.
        EXPECT_EQ(Clock::MonotonicMilliseconds() - monotonic, 1000) << c.where;
        ExpectFields(Clock::Local(), c.after, c.where);
    }
}

TEST(ClockTest, LocalMidnightsAreCalendarDaysNotFixedSpans)
{
    VirtualClock clock(1774771200, kBerlin); // 2026-03-29 10:00, a 23-hour day
    const std::int64_t today = Clock::LocalMidnight(Clock::UtcSeconds());
    // This is 23:00 UTC on 28 March, which is 00:00 local at one hour ahead.
    EXPECT_EQ(today, 1774738800);
    // The next midnight is already in summer time, at 22:00 UTC, so it comes 23 hours later and
    // not 24.
    EXPECT_EQ(Clock::LocalMidnight(Clock::UtcSeconds(), 1) - today, 23 * 3600);
    EXPECT_EQ(Clock::LocalMidnight(Clock::UtcSeconds(), -1), today - 24 * 3600);
    // 02:30 does not exist that night: it moves forward into summer time.
    EXPECT_EQ(Clock::FromLocal(2026, 3, 29, 2, 30), 1774747800);
    // Day 32 of January is the 1st of February.
    EXPECT_EQ(Clock::FromLocal(2026, 1, 32), Clock::FromLocal(2026, 2, 1));
}

TEST(ClockTest, WallTimeMayGoBackButMonotonicTimeDoesNot)
{
    VirtualClock clock(1767225600);
    clock.AdvanceSeconds(2.5);
    EXPECT_EQ(Clock::UtcMilliseconds(), 1767225602500);
    const std::int64_t monotonic = Clock::MonotonicMilliseconds();
    // Monotonic time starts at 0 with this clock, so 2.5 seconds read as 2500.
    EXPECT_EQ(monotonic, 2500);
    // Puts wall time back by about ten minutes; the monotonic value must not move at all.
    clock.SetUtcSeconds(1767225000);
    EXPECT_EQ(Clock::UtcSeconds(), 1767225000);
    EXPECT_EQ(Clock::MonotonicMilliseconds(), monotonic);
}

} // namespace

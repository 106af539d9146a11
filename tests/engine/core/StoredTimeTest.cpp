/*
 * Checks sums on stored UTC seconds against a wall clock that may have moved either way, the
 * narrowing of such times to 32 bits, calendar day numbers and the local time zone. The StoredTime
 * cases take the present time as an argument and need no clock; tests that read engine::Clock
 * first hold a VirtualClock, which sets the time and sometimes the zone. Day numbers are compared
 * with std::chrono instead of a handwritten table.
 */
#include "engine/core/Application.h"
#include "engine/core/CivilDays.h"
#include "engine/core/Clock.h"
#include "engine/core/StoredTime.h"

#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <tuple>

namespace
{

using testing_support::VirtualClock;

constexpr std::int64_t kStored = 1767225600; // 2026-01-01 00:00 UTC

TEST(StoredTimeTest, ElapsedForwardAndRemainAgainstAClockOnEitherSide)
{
    struct Case
    {
        const char* what;
        std::int64_t now;
        std::int64_t elapsed;
        std::int64_t forward;
        std::int64_t remain; // of a 600 s period
    };
    const Case cases[] = {
        {"at the stored time", kStored, 0, kStored, 600},
        {"a minute on", kStored + 60, 60, kStored + 60, 540},
        {"past the period", kStored + 700, 700, kStored + 700, 0},
        {"clock set back 8 h", kStored - 8 * 3600, 0, kStored, 600},
        {"clock set back a day", kStored - 86400, 0, kStored, 600},
    };
    // A stored time ahead of now counts as nothing elapsed: 8 hours behind, Elapsed gives 0 rather
    // than -28800, Forward keeps kStored and the full 600 s remain. At 700 s on, Remain stops at 0
    // instead of reaching -100.
    for (const Case& c : cases)
    {
        EXPECT_EQ(engine::StoredTime::Elapsed(kStored, c.now), c.elapsed) << c.what;
        EXPECT_EQ(engine::StoredTime::Forward(kStored, c.now), c.forward) << c.what;
        EXPECT_EQ(engine::StoredTime::Remain(kStored, 600, c.now), c.remain) << c.what;
    }
    // A zero or negative period leaves nothing to wait for, even when the clock is a day behind.
    EXPECT_EQ(engine::StoredTime::Remain(kStored, 0, kStored - 86400), 0);
    EXPECT_EQ(engine::StoredTime::Remain(kStored, -5, kStored), 0);
}

TEST(StoredTimeTest, RecordTimesAreClampedToTheirField)
{
    EXPECT_EQ(engine::ToUnix32(-1), 0);
    EXPECT_EQ(engine::ToUnix32(kStored), static_cast<std::int32_t>(kStored));
    EXPECT_EQ(engine::ToUnix32(std::int64_t{1} << 40), std::numeric_limits<std::int32_t>::max());
}

TEST(StoredTimeTest, TheVirtualClockIsSetBackOnTheWallOnly)
{
    VirtualClock clock(kStored);
    clock.AdvanceSeconds(10);
    // Read after the advance, so the later comparison covers the set-back alone.
    const std::int64_t monotonic = engine::Clock::MonotonicMilliseconds();
    clock.SetBackSeconds(86400);
    EXPECT_EQ(engine::Clock::UtcSeconds(), kStored + 10 - 86400);
    EXPECT_EQ(engine::Clock::MonotonicMilliseconds(), monotonic);
    // Forward never goes back: a negative advance moves nothing.
    clock.AdvanceSeconds(-60);
    EXPECT_EQ(engine::Clock::UtcSeconds(), kStored + 10 - 86400);
}

TEST(CivilDaysTest, DayNumbersMatchTheStandardCalendar)
{
    // The dates lie on both sides of the epoch, on and just after a leap day, and at the far years
    // 1 and 9999.
    for (const auto& [y, m, d] : {std::tuple{1970, 1, 1}, std::tuple{1969, 12, 31}, std::tuple{2000, 2, 29},
                                  std::tuple{2024, 3, 1}, std::tuple{1, 1, 1}, std::tuple{9999, 12, 31}})
    {
        const std::chrono::year_month_day date{std::chrono::year(y),
                                               std::chrono::month(static_cast<unsigned>(m)),
                                               std::chrono::day(static_cast<unsigned>(d))};
        const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
        EXPECT_EQ(engine::CivilDays::FromDate(y, m, d), days) << y << "-" << m << "-" << d;
        // 3723 s is 01:02:03. For 1969-12-31, day -1, the argument is -82677, so the split into
        // days must round down; rounding toward zero would give 1970-01-01.
        const engine::LocalTime back = engine::CivilDays::ToUtc(days * 86400 + 3723);
        EXPECT_EQ(engine::CivilDays::DateNumber(back), y * 10000 + m * 100 + d);
        EXPECT_EQ(back.hour * 3600 + back.minute * 60 + back.second, 3723);
    }
}

TEST(CivilDaysTest, TodayIsTheLocalDate)
{
    VirtualClock clock(kStored - 3600, "Asia/Shanghai"); // 2026-01-01 07:00 there, 2025-12-31 in UTC
    EXPECT_EQ(engine::CivilDays::Today(), engine::CivilDays::FromDate(2026, 1, 1));
    EXPECT_EQ(engine::CivilDays::DateNumber(engine::Clock::Local()), 20260101);
}

// A zone changed while the program was in the background is seen when it comes back.
TEST(StoredTimeTest, AResumeReadsTheTimeZoneAgain)
{
    VirtualClock clock(kStored, "UTC");
    engine::Application::Reset();
    EXPECT_EQ(engine::Clock::Local().utcOffsetSeconds, 0);
    engine::Application::NotifyPause(true);
    setenv("TZ", "Asia/Shanghai", 1);
    // The zone changed between pause and resume, so the offset must move from 0 to 28800 s without
    // a new clock being made.
    engine::Application::NotifyPause(false);
    EXPECT_EQ(engine::Clock::Local().utcOffsetSeconds, 8 * 3600);
    engine::Application::Reset();
}

} // namespace

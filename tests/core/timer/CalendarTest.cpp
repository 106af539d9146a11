/*
 * Checks the calendar half of Timer against fixed moments: midnights, week days, month ends, date
 * texts and conversions. Each test builds a VirtualClock with a UTC second and a zone, then calls
 * static Timer functions, which take "now" and the local day from that clock; SetUtcSeconds moves
 * it within a test. The expected values are absolute Unix seconds, so a result that is an hour off
 * in a daylight saving week fails.
 */
#include "core/timer/Timer.h"

#include "support/LogCapture.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{

using LumoFrameWork::Timer;
using testing_support::VirtualClock;

constexpr const char* kBerlin = "Europe/Berlin";
constexpr std::int64_t kHour = 3600;

// GetTodayRemainUnix gives the midnight that began today, here 15 hours back, while
// GetTodayRemainSconds gives the seconds left until the next one, here 9 hours. GetMonthEndDayUnix
// gives the first midnight of the following month: on 31 January that equals tomorrow's midnight,
// and from December it is 1 January 2027.
TEST(CalendarTest, LocalMidnightsAroundADay)
{
    VirtualClock clock(1769868000, kBerlin); // 2026-01-31 15:00 local
    EXPECT_EQ(Timer::GetTodayRemainUnix(), 1769868000 - 15 * kHour);
    EXPECT_EQ(Timer::GetTomorrowZeroUnix(), 1769900400); // 2026-02-01 00:00
    EXPECT_EQ(Timer::GetTodayRemainSconds(), 9 * kHour);
    EXPECT_EQ(Timer::GetMonthEndDayUnix(), 1769900400) << "a month end";
    clock.SetUtcSeconds(1797321600); // 2026-12-15 09:00
    EXPECT_EQ(Timer::GetMonthEndDayUnix(), 1798758000) << "into the next year";
}

// Midnights are found through the calendar, not by adding 86400. On 29 March the two midnights are
// 82800 seconds apart, on 25 October 90000.
TEST(CalendarTest, DaylightSavingDaysHaveTheirRealLength)
{
    VirtualClock clock(1774771200, kBerlin); // 2026-03-29 10:00, the 23-hour day
    EXPECT_EQ(Timer::GetTodayRemainUnix(), 1774738800);
    EXPECT_EQ(Timer::GetTomorrowZeroUnix(), 1774821600);
    EXPECT_EQ(Timer::GetTomorrowZeroUnix() - Timer::GetTodayRemainUnix(), 23 * kHour);
    clock.SetUtcSeconds(1774818000); // 23:00
    EXPECT_EQ(Timer::GetTodayRemainSconds(), kHour);

    clock.SetUtcSeconds(1792918800); // 2026-10-25 10:00, the 25-hour day
    EXPECT_EQ(Timer::GetTomorrowZeroUnix() - Timer::GetTodayRemainUnix(), 25 * kHour);
    EXPECT_EQ(Timer::GetTomorrowZeroUnix(), 1792969200);

    // Whole calendar days across the short day: Saturday noon to Monday 01:00 is two days.
    clock.SetUtcSeconds(1774825200);
    // The two local midnights are only 47 hours apart, so dividing their distance by 86400 would
    // give 1. Counting dates gives 2.
    EXPECT_EQ(Timer::IsOverTime(static_cast<std::int64_t>(1774695600)), 2);
}

// The result is the next midnight of the wanted week day and is later than today's: asking for the
// current week day gives the one a week ahead. 0 and 7 both mean Sunday.
TEST(CalendarTest, WeekDayMidnights)
{
    VirtualClock clock(1772434800, kBerlin); // Monday 2026-03-02 08:00
    struct Case
    {
        int weekIndex;
        std::int64_t expected;
    };
    const Case cases[] = {
        {1, 1773010800}, // today is Monday: next Monday, a week ahead
        {2, 1772492400}, // Tuesday: tomorrow
        {0, 1772924400}, // Sunday 2026-03-08
        {7, 1772924400}, // 7 is Sunday too
    };
    for (const Case& c : cases)
        EXPECT_EQ(Timer::GetWeekDayUnix(c.weekIndex), c.expected) << c.weekIndex;

    clock.SetUtcSeconds(1772348400); // Sunday 2026-03-01 08:00
    EXPECT_EQ(Timer::GetWeekDayUnix(7), 1772924400) << "on a Sunday, seven days ahead";
    EXPECT_EQ(Timer::GetWeekDayUnix(1), 1772434800 - 8 * kHour);
}

TEST(CalendarTest, WeekDayAcrossTheDaylightChange)
{
    VirtualClock clock(1774695600, kBerlin); // Saturday 2026-03-28 12:00
    // Next Saturday's midnight is 7 calendar days on, one hour less than 7 × 86400.
    const std::int64_t saturdayMidnight = 1774695600 - 12 * kHour;
    EXPECT_EQ(Timer::GetWeekDayUnix(6), saturdayMidnight + 7 * 86400 - kHour);
}

// IsOverTime with a text is true only for a date before today, whatever the hour, so today itself
// is false at 10:00. OverLastTimeDays counts dates and gives 0 for a later one. The cases across a
// month or year end would go wrong if day numbers alone were subtracted.
TEST(CalendarTest, DateTextComparisonsUseRealDates)
{
    VirtualClock clock(1704412800 + 10 * kHour, "UTC"); // 2024-01-05 10:00
    EXPECT_FALSE(Timer::IsOverTime(std::string("2024/1/5")));
    EXPECT_TRUE(Timer::IsOverTime(std::string("2024/1/4")));
    EXPECT_FALSE(Timer::IsOverTime(std::string("2024/1/6")));
    EXPECT_EQ(Timer::OverLastTimeDays("2024/1/2"), 3);
    EXPECT_EQ(Timer::OverLastTimeDays("2024/2/1"), 0) << "later than today";

    clock.SetUtcSeconds(1704067200 + kHour); // 2024-01-01 01:00
    EXPECT_TRUE(Timer::IsOverTime(std::string("2023/12/31")));
    EXPECT_EQ(Timer::OverLastTimeDays("2023/12/31"), 1);

    clock.SetUtcSeconds(1706745600 + kHour); // 2024-02-01
    EXPECT_EQ(Timer::OverLastTimeDays("2024/1/31"), 1) << "a month end is one day, not zero";
    EXPECT_EQ(Timer::OverLastTimeDays("2023/2/1"), 365);
}

// A text needs exactly three fields between slashes that form a real date. Otherwise the answers
// are false and 0, and both calls log an error, hence two for each text.
TEST(CalendarTest, UnreadableDateTextsAreLogged)
{
    VirtualClock clock(1704412800, "UTC");
    for (const char* text :
         {"", "2024/1", "2024/1/5/7", "2024-01-05", "2024/13/1", "2023/2/29", "2024/1/99999999999"})
    {
        // A new capture for each text makes the count start again at zero.
        testing_support::LogCapture log;
        EXPECT_FALSE(Timer::IsOverTime(std::string(text))) << text;
        EXPECT_EQ(Timer::OverLastTimeDays(text), 0) << text;
        EXPECT_EQ(log.ErrorCount(), 2u) << text;
    }
    EXPECT_TRUE(Timer::IsOverTime(std::string("2020/2/29"))) << "a leap day is a real date";
}

// A field that isn't a number counts as 1 and logs nothing, unlike a wrong number of fields.
// "2024/1/x" becomes 1 January, four days before the 5th.
TEST(CalendarTest, DateTextFieldsThatAreNotNumbersAreSkipped)
{
    VirtualClock clock(1704412800, "UTC"); // 2024-01-05
    testing_support::LogCapture log;
    EXPECT_TRUE(Timer::IsOverTime(std::string("2024/1/x"))) << "read as 2024/1/1";
    EXPECT_EQ(Timer::OverLastTimeDays("2024/1/x"), 4);
    EXPECT_FALSE(Timer::IsOverTime(std::string("2024/x/5"))) << "read as 2024/1/5, today";
    EXPECT_EQ(Timer::OverLastTimeDays("2024/x/5"), 0);
    EXPECT_TRUE(Timer::IsOverTime(std::string("x/1/5"))) << "read as 0001/1/5";
    EXPECT_EQ(log.ErrorCount(), 0u);
}

// The overload for a Unix time returns a number of days instead of a bool. It compares local
// dates: 15 hours past midnight is later than now but still day 0, while one minute before
// midnight is already day 1.
TEST(CalendarTest, DaysFromAUnixTime)
{
    VirtualClock clock(1772434800, kBerlin); // Monday 2026-03-02 08:00
    const std::int64_t midnight = 1772434800 - 8 * kHour;
    EXPECT_EQ(Timer::IsOverTime(midnight), 0);
    EXPECT_EQ(Timer::IsOverTime(midnight + 15 * kHour), 0);
    EXPECT_EQ(Timer::IsOverTime(midnight - 60), 1) << "yesterday 23:59";
    EXPECT_EQ(Timer::IsOverTime(midnight - 6 * 86400), 6);
}

// The ConvertUnix2DateTime pair works in the local zone and the Unix2DateTime pair in UTC, so the
// same second reads as 8 o'clock in one and 7 in the other. The loop covers zero, a time before
// 1970 and one beyond a signed 32-bit integer.
TEST(CalendarTest, DateTimeConversionsRoundTrip)
{
    VirtualClock clock(1772434800, kBerlin);
    const engine::LocalTime local = Timer::ConvertUnix2DateTime(1772434800);
    EXPECT_EQ(local.year, 2026);
    EXPECT_EQ(local.month, 3);
    EXPECT_EQ(local.day, 2);
    EXPECT_EQ(local.hour, 8);
    EXPECT_EQ(local.weekDay, 1);
    EXPECT_EQ(Timer::ConvertDateTime2Unix(local), 1772434800);

    for (std::int64_t t :
         {std::int64_t{0}, std::int64_t{1772434800}, std::int64_t{-86401}, std::int64_t{4102444800}})
    {
        const engine::LocalTime utc = Timer::Unix2DateTime(t);
        EXPECT_EQ(Timer::DateTime2Unix(utc), t) << t;
    }
    const engine::LocalTime utc = Timer::Unix2DateTime(1772434800);
    EXPECT_EQ(utc.hour, 7) << "the UTC calendar time";
    EXPECT_EQ(utc.weekDay, 1);
}

} // namespace

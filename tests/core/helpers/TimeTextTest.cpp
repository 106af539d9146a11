/*
 * Checks the texts for durations, the localised unit names inside them, and the comparison of
 * stored dates with today. The localised tests install a small text source before each test and
 * remove it afterwards, because the source is shared by the whole program. Tests that depend on
 * the current time replace the clock with a virtual one, so today is fixed and includes the time
 * zone. Date texts are split at slashes: a field that is not a number is skipped, while a wrong
 * shape or an impossible date is refused and logged.
 */
#include "core/ILocalizedTextSource.h"
#include "core/LocalizationExtensions.h"
#include "core/helpers/GameMathTime.h"
#include "core/helpers/ToolsTime.h"
#include "support/LogCapture.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{

// Supplies only the two unit names that the day and hour texts need. Any other id gives an empty
// string.
class UnitTexts final : public ILocalizedTextSource
{
public:
    std::string GetLocalizedString(std::int32_t id) const override
    {
        const auto it = m_Texts.find(id);
        return it == m_Texts.end() ? std::string() : it->second;
    }

private:
    std::map<std::int32_t, std::string> m_Texts{{11031, "天"}, {11032, "小时"}};
};

// Registers its own text source for the length of one test. The source is passed as a pointer to a
// member, so TearDown has to unregister it before the fixture is destroyed, or the pointer would
// dangle.
class TimeTextTest : public testing::Test
{
protected:
    void SetUp() override { LocalizationExtensions::SetSource(&m_Texts); }
    void TearDown() override { LocalizationExtensions::SetSource(nullptr); }

    UnitTexts m_Texts;
};

struct TimeCase
{
    std::int32_t seconds;
    const char* text;
};

TEST_F(TimeTextTest, GetTimeHour)
{
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Hours do not wrap at a day and may take
    // three digits, and negative input counts as 0.
    const TimeCase cases[] = {{0, "00:00:00"},     {59, "00:00:59"},      {3725, "01:02:05"},
                              {36000, "10:00:00"}, {360000, "100:00:00"}, {-5, "00:00:00"}};
    for (const TimeCase& c : cases)
        EXPECT_EQ(Tools::GetTimeHour(c.seconds), c.text) << c.seconds;
}

TEST_F(TimeTextTest, GetTimeSecondAndMinute)
{
    // Without an hour field the minutes keep growing, so 6000 seconds read as 100:00.
    const TimeCase seconds[] = {
        {0, "00:00"}, {65, "01:05"}, {599, "09:59"}, {600, "10:00"}, {6000, "100:00"}};
    for (const TimeCase& c : seconds)
        EXPECT_EQ(Tools::GetTimeSecond(c.seconds), c.text) << c.seconds;
    // Only whole minutes are shown, and the rest is cut off: 599 seconds give 09, not 10.
    const TimeCase minutes[] = {{125, "02"}, {599, "09"}, {600, "10"}, {6000, "100"}};
    for (const TimeCase& c : minutes)
        EXPECT_EQ(Tools::GetTimeMinute(c.seconds), c.text) << c.seconds;
}

TEST_F(TimeTextTest, DaysAndHoursWithLocalisedUnits)
{
    // Started days count in full: 86400 seconds are one day, and a single second more makes two.
    // Only 0 gives no day at all.
    const TimeCase days[] = {{0, "0天"}, {1, "1天"}, {86400, "1天"}, {86401, "2天"}, {90000, "2天"}};
    for (const TimeCase& c : days)
        EXPECT_EQ(Tools::GetTimeDay(c.seconds), c.text) << c.seconds;
    // Here days are cut and the remaining hours are rounded up. 86401 leaves one second after the
    // first day and shows 01 hour; 86399 shows 24 hours, because the rounded hours are not carried
    // into the days.
    const TimeCase dayHours[] = {{90000, "1天01小时"},
                                 {86400, "1天00小时"},
                                 {86401, "1天01小时"},
                                 {86399, "0天24小时"},
                                 {3 * 86400 + 7200, "3天02小时"}};
    for (const TimeCase& c : dayHours)
        EXPECT_EQ(Tools::GetTimeDayHour(c.seconds), c.text) << c.seconds;
}

TEST(LocalizationExtensionsTest, WithoutSourceTextsAreEmptyAndLoggedOnce)
{
    LocalizationExtensions::SetSource(nullptr);
    testing_support::LogCapture log;
    EXPECT_EQ(LocalizationExtensions::GetLocalizedString(11031), "");
    // The number survives without its unit. Two lookups have failed by now, but only one error is
    // expected.
    EXPECT_EQ(Tools::GetTimeDay(86400), "1");
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(log.HasError("LocalizationExtensions"));
}

TEST(LocalizationExtensionsTest, PlaceholdersAreFilledLiterally)
{
    using LE = LocalizationExtensions;
    EXPECT_EQ(LE::FillPlaceholders("{0} and {1}, {0}", {"a", "b"}), "a and b, a");
    // What cannot be filled stays as written: an index without a value, a name, empty braces, a
    // format suffix and an unclosed brace.
    EXPECT_EQ(LE::FillPlaceholders("{2} {x} {} {0:D2} {", {"a"}), "{2} {x} {} {0:D2} {");
    EXPECT_EQ(LE::FillPlaceholders("%s%n {0}", {"%d{1}"}), "%s%n %d{1}"); // values are not re-read
    // The index is read as a number, so leading zeros do not matter.
    EXPECT_EQ(LE::FillPlaceholders("{00}", {"z"}), "z");
}

TEST(GameMathTimeTest, GetTimeString)
{
    // The largest unit present comes first without padding, and those after it get two digits:
    // 3605 gives 1:00:05, and 59 gives just 59. Negative input shows 0.
    const TimeCase cases[] = {{3725, "1:02:05"}, {3605, "1:00:05"},    {3600, "1:00:00"}, {65, "1:05"},
                              {60, "1:00"},      {59, "59"},           {7, "7"},          {0, "0"},
                              {-3, "0"},         {360000, "100:00:00"}};
    for (const TimeCase& c : cases)
    {
        EXPECT_EQ(GameMath::GetTimeString(c.seconds), c.text) << c.seconds;
        // The old content shows that the builder is overwritten, not appended to.
        std::string builder = "stale";
        EXPECT_EQ(GameMath::GetTimeString(c.seconds, builder), c.text);
        EXPECT_EQ(builder, c.text);
    }
    // Fractions are cut, so 59.999 does not round up to a minute.
    EXPECT_EQ(GameMath::GetTimeString(65.9f), "1:05");
    EXPECT_EQ(GameMath::GetTimeString(59.999), "59");
    EXPECT_EQ(GameMath::GetTimeString(-0.5), "0");
    // The limit of 2147483647 seconds is 596523 hours with 847 seconds left, which is 14 minutes
    // and 7 seconds.
    EXPECT_EQ(GameMath::GetTimeString(1e30), "596523:14:07"); // saturates at the int32 range
}

TEST(GameMathTimeTest, NowAndSpansComeFromTheEngineClock)
{
    testing_support::VirtualClock clock(1767225600);
    const GameMath::DateTime start = GameMath::GetNow();
    clock.AdvanceSeconds(90.25);
    const GameMath::DateTime later = GameMath::GetNow();
    // The result is the first argument minus the second, so swapping them changes the sign.
    EXPECT_EQ(GameMath::DeltaTime(later, start), std::chrono::milliseconds(90250));
    EXPECT_DOUBLE_EQ(GameMath::DeltaTimeInSecs(later, start), 90.25);
    EXPECT_DOUBLE_EQ(GameMath::DeltaTimeInSecs(start, later), -90.25);
}

// One date text with the expected answers of IsLargeTime (before) and DistanceLastTime (distance).
struct DateCase
{
    const char* lastT;
    bool before;
    std::int32_t distance;
};

// Today is 2026-03-01 local; dates compare as (year, month, day) and count real days.
TEST(DateTextTest, ComparesCivilDates)
{
    testing_support::VirtualClock clock(1772366400, "UTC"); // 2026-03-01 12:00 UTC
    // 31 January to 1 March is 28 days of February plus one, so 29. The span from 29 February 2024
    // is one day plus two years of 365, so 731. Today and later dates give false and 0, never a
    // negative distance.
    const DateCase cases[] = {
        {"2026/3/1", false, 0},  {"2026/03/01", false, 0}, {"2026/2/28", true, 1},
        {"2026/1/31", true, 29}, {"2025/12/31", true, 60}, {"2024/2/29", true, 731},
        {"2026/3/2", false, 0},  {"2027/1/1", false, 0},   {"2025/3/1", true, 365},
    };
    for (const DateCase& c : cases)
    {
        EXPECT_EQ(Tools::IsLargeTime(c.lastT), c.before) << c.lastT;
        EXPECT_EQ(Tools::DistanceLastTime(c.lastT), c.distance) << c.lastT;
    }
}

TEST(DateTextTest, UsesTheLocalDate)
{
    // 23:30 UTC on 28 Feb is already 1 March in Tokyo.
    testing_support::VirtualClock clock(1772321400, "Asia/Tokyo");
    // By the UTC date both days would be the same, and the answers would be false and 0.
    EXPECT_TRUE(Tools::IsLargeTime("2026/2/28"));
    EXPECT_EQ(Tools::DistanceLastTime("2026/2/28"), 1);
}

// A field that is not a number is skipped and keeps the calendar's first value (year 1, month 1,
// day 1); the calendar arithmetic is the same as for any date.
TEST(DateTextTest, AFieldThatIsNotANumberIsSkipped)
{
    testing_support::VirtualClock clock(1772366400, "UTC"); // 2026-03-01 12:00 UTC
    testing_support::LogCapture log;
    // 2026/x/1 reads as 1 January, which is 31 plus 28 days back. Spaces around a number are
    // accepted. For year 1 the count is 2025 times 365 plus 491 leap days, which is 739616.
    const DateCase cases[] = {
        {"2026/x/1", true, 59},  {"2026//1", true, 59},  {"2026/ 2 /x", true, 28}, {"2026/3/x", false, 0},
        {"2026/3/1x", false, 0}, {"2026/x/x", true, 59}, {"x/3/1", true, 739616}, // 0001-03-01
    };
    for (const DateCase& c : cases)
    {
        EXPECT_EQ(Tools::IsLargeTime(c.lastT), c.before) << c.lastT;
        EXPECT_EQ(Tools::DistanceLastTime(c.lastT), c.distance) << c.lastT;
    }
    EXPECT_EQ(log.ErrorCount(), 0u) << "a skipped field is read, not refused";
}

TEST(DateTextTest, BadDateTextsAreLogged)
{
    testing_support::VirtualClock clock(1772366400, "UTC");
    testing_support::LogCapture log;
    // These fail for different reasons: too few or too many fields, a date that does not exist, or
    // a number too large to hold. In x/2/29 the year falls back to 1, which is not a leap year.
    // Eight texts in two calls each make the 16 errors.
    for (const char* text :
         {"", "2026/3", "2026/2/30", "2026/13/1", "2026/99999999999/1", "x/2/29", "2026/3/1/5", "2026-03-01"})
    {
        EXPECT_FALSE(Tools::IsLargeTime(text)) << text;
        EXPECT_EQ(Tools::DistanceLastTime(text), 0) << text;
    }
    EXPECT_EQ(log.ErrorCount(), 16u);
    EXPECT_TRUE(log.HasError("Tools.IsLargeTime"));
    EXPECT_TRUE(log.HasError("Tools.DistanceLastTime"));
}

} // namespace

#include "player/DayReset.h"

#include "support/HeadlessApp.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace player_test
{
namespace
{

// 2026-03-10 11:00 UTC, 12:00 in Berlin.
constexpr std::int64_t kNoonBerlin = 1773140400;

TEST(DayResetTest, TodayIsTheLocalDateOfTheClock)
{
    testing_support::HeadlessApp app(1, kNoonBerlin, "Europe/Berlin");
    EXPECT_EQ(DayReset::Today(), 20260310);
    // 23:30 UTC is already the next day in Berlin.
    app.Clock().SetUtcSeconds(kNoonBerlin + 12 * 3600 + 30 * 60);
    EXPECT_EQ(DayReset::Today(), 20260311);
}

TEST(DayResetTest, ALaterDateResetsOnceAndAnEarlierOneNever)
{
    testing_support::HeadlessApp app(1, kNoonBerlin, "Europe/Berlin");
    struct Case
    {
        std::int32_t last;
        bool fallback;
        bool expected;
        std::int32_t stampAfter;
    };
    const Case cases[] = {
        {20260309, false, true, 20260310}, // yesterday
        {20250101, false, true, 20260310}, // long ago
        {20260310, true, false, 20260310}, // today already
        {20260311, true, false, 20260311}, // clock set back: the later stamp stays
        {0, true, true, 20260310},         // an old record: the fallback answers
        {0, false, false, 20260310},
    };
    for (const Case& c : cases)
    {
        std::int32_t last = c.last;
        EXPECT_EQ(DayReset::TakeNewDay(last, c.fallback), c.expected) << c.last;
        EXPECT_EQ(last, c.stampAfter) << c.last;
        // Asked again the same day: never twice.
        EXPECT_FALSE(DayReset::TakeNewDay(last, true)) << c.last;
    }
}

} // namespace
} // namespace player_test

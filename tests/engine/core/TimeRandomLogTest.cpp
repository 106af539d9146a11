/*
 * Checks frame time and its scale, seeded random numbers, and where log lines go. All three are
 * reached through static calls that share state across the process, so the tests bracket their
 * changes: TimeTest resets the time around each test, the random tests draw under a SeededRandom,
 * and the log test hands back the sink it replaced.
 */
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace
{

using engine::Time;

// Resetting on both sides lets the frame counts and totals start from zero whichever test ran
// before, and keeps a changed scale from reaching later tests.
class TimeTest : public ::testing::Test
{
protected:
    TimeTest() { Time::Reset(); }
    ~TimeTest() override { Time::Reset(); }
};

TEST_F(TimeTest, ScaledTimeFollowsTheScaleAndUnscaledTimeDoesNot)
{
    // Three frames of 0.1 s run at scales 1, 0.5 and 0, so scaled time adds up to 0.1 + 0.05 + 0 =
    // 0.15 and unscaled time to 0.3. A scale applies to the frames begun after it is set.
    Time::BeginFrame(0.1f);
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "a negative scale stops time instead of reversing it";
    Time::BeginFrame(0.1f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.15, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 0.3, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);

    Time::Reset();
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::TimeSinceStart(), 0.0);
}

TEST_F(TimeTest, RealTimeSinceStartComesFromTheMonotonicClock)
{
    testing_support::VirtualClock clock;
    // Only the difference from this reading is checked, so the test does not depend on how long
    // the process has run.
    const double start = Time::RealtimeSinceStartup();
    clock.AdvanceSeconds(1.25);
    EXPECT_NEAR(Time::RealtimeSinceStartup() - start, 1.25, 1e-9);
    clock.SetUtcSeconds(0); // moving the wall clock back leaves real time alone
    EXPECT_NEAR(Time::RealtimeSinceStartup() - start, 1.25, 1e-9);
}

TEST(RandomTest, ASeedRepeatsItsSequence)
{
    const auto draw = []
    {
        std::vector<std::uint32_t> values;
        for (int i = 0; i < 8; ++i)
            values.push_back(engine::Random::NextUInt());
        return values;
    };
    testing_support::SeededRandom first(77);
    const std::vector<std::uint32_t> a = draw();
    // The first seeding is still in scope and eight draws along, so seeding again with 77 must
    // restart the sequence, not continue it.
    testing_support::SeededRandom second(77);
    EXPECT_EQ(draw(), a);
    testing_support::SeededRandom other(78);
    EXPECT_NE(draw(), a);
}

TEST(RandomTest, RangesStayInsideTheirBounds)
{
    testing_support::SeededRandom seeded(5);
    struct Case
    {
        int min, max;
    };
    // The upper bound is excluded, so {0, 1} and {-10, -9} can give only their minimum. The width
    // of {INT_MIN, INT_MAX} is 4294967295, which overflows a signed int if subtracted as one.
    const Case cases[] = {{0, 1}, {-3, 4}, {INT_MIN, INT_MAX}, {INT_MAX - 2, INT_MAX}, {-10, -9}};
    for (const Case& c : cases)
        for (int i = 0; i < 500; ++i)
        {
            const int v = engine::Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
        }
    EXPECT_EQ(engine::Random::Range(5, 5), 5) << "an empty range gives its minimum";
    // Reversed bounds count as empty too and give the first argument.
    EXPECT_EQ(engine::Random::Range(5, 2), 5);

    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i)
    {
        const int v = engine::Random::Range(0, 3);
        sawLow |= v == 0;
        // 2 is the largest value Range(0, 3) can give. The float range below may reach its upper
        // bound, unlike the integer one.
        sawHigh |= v == 2;
        const float f = engine::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        const float u = engine::Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh) << "both ends of a small range are drawn";
}

TEST(LogTest, TheSinkIsReplaceableAndStandardErrorIsTheDefault)
{
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    // The text arrives as a view, so a string copy is kept for the checks after the call. The old
    // sink is held until the end of the test.
    engine::Log::Sink previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view text)
                                                      { lines.emplace_back(level, std::string(text)); });
    engine::Log::Info("loaded");
    engine::Log::Error("failed");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::make_pair(engine::LogLevel::Info, std::string("loaded")));
    EXPECT_EQ(lines[1], std::make_pair(engine::LogLevel::Error, std::string("failed")));

    engine::Log::SetSink({}); // an empty sink falls back to standard error
    ::testing::internal::CaptureStderr();
    engine::Log::Info("to the console");
    engine::Log::Error("also there");
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(console.find("[info] to the console"), std::string::npos) << console;
    EXPECT_NE(console.find("[error] also there"), std::string::npos) << console;
    // The count is unchanged, so the replaced sink no longer hears the console lines.
    EXPECT_EQ(lines.size(), 2u);
    engine::Log::SetSink(std::move(previous));
}

} // namespace

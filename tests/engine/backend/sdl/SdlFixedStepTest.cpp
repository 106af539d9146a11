#include "SdlFixture.h"

#include "engine/core/Clock.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace sdl_test
{
namespace
{

using SdlFixedStepTest = SdlFixture;

// With a fixed step the window keeps game time and "now" together whatever the wall clock does,
// so frame N is one moment of the game on a quick machine and on a loaded one.
TEST_F(SdlFixedStepTest, SixtyFramesAreOneSecondOfGameAndClockTime)
{
    const std::int64_t before = engine::Clock::UtcMilliseconds();
    const double gameBefore = engine::Time::TimeSinceStart();
    for (int i = 0; i < 60; ++i)
        Backend().RunFrame();
    EXPECT_EQ(engine::Clock::UtcMilliseconds() - before, 1000);
    EXPECT_NEAR(engine::Time::TimeSinceStart() - gameBefore, 1.0, 1e-5);
}

} // namespace
} // namespace sdl_test

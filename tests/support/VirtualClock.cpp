/*
 * Replaces the engine's clock source, and if asked the TZ variable, for an object's lifetime; a
 * second class does the like for the random seed.
 */
#include "support/VirtualClock.h"

#include "engine/core/Random.h"

#include <cstdlib>

namespace testing_support
{

VirtualClock::VirtualClock(std::int64_t utcSeconds, const char* timeZone) : m_Source(utcSeconds * 1000)
{
    if (timeZone != nullptr)
    {
        // Copied before setenv, which may invalidate getenv's pointer; an unset TZ leaves the
        // optional empty.
        if (const char* previous = std::getenv("TZ")) m_PreviousTz = previous;
        setenv("TZ", timeZone, 1);
        engine::Clock::ReloadTimeZone();
        m_ChangedTz = true;
    }
    engine::Clock::SetSource(&m_Source);
}

VirtualClock::~VirtualClock()
{
    // Detached here because m_Source is destroyed once this body ends.
    engine::Clock::SetSource(nullptr);
    if (m_ChangedTz)
    {
        if (m_PreviousTz)
            setenv("TZ", m_PreviousTz->c_str(), 1);
        else
            unsetenv("TZ");
        engine::Clock::ReloadTimeZone();
    }
}

SeededRandom::SeededRandom(std::uint32_t seed)
{
    engine::Random::Seed(seed);
}

SeededRandom::~SeededRandom()
{
    engine::Random::Seed(5489u);
}

} // namespace testing_support

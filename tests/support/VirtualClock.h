#pragma once

#include "engine/core/Clock.h"

#include <cstdint>
#include <optional>
#include <string>

namespace testing_support
{

// Installs a virtual clock for the scope of a test, optionally in a time zone (TZ value such
// as "Europe/Berlin"); restores the system clock and the previous TZ afterwards.
class VirtualClock
{
public:
    explicit VirtualClock(std::int64_t utcSeconds = 1767225600, const char* timeZone = nullptr);
    ~VirtualClock();
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    engine::VirtualClockSource& Source() { return m_Source; }
    void SetUtcSeconds(std::int64_t utc) { m_Source.SetUtcSeconds(utc); }
    // Forward only: wall and monotonic time.
    void AdvanceSeconds(double s) { m_Source.AdvanceSeconds(s); }
    // The player sets the device's clock back: wall time only.
    void SetBackSeconds(std::int64_t s)
    {
        m_Source.SetUtcMilliseconds(m_Source.UtcMilliseconds() - s * 1000);
    }
    std::int64_t UtcSeconds() const { return m_Source.UtcMilliseconds() / 1000; }

private:
    engine::VirtualClockSource m_Source;
    std::optional<std::string> m_PreviousTz;
    bool m_ChangedTz = false;
};

// Pins the engine's random source to a seed for the scope of a test.
class SeededRandom
{
public:
    explicit SeededRandom(std::uint32_t seed = 12345);
    ~SeededRandom();
};

} // namespace testing_support

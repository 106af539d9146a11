/*
 * Converts float frame seconds into whole milliseconds for a virtual clock.
 */
#include "engine/backend/FrameClock.h"

#include "engine/core/Clock.h"

#include <cmath>
#include <cstdint>

namespace engine
{

void FrameClock::Advance(float frameTime)
{
    auto* clock = dynamic_cast<VirtualClockSource*>(&Clock::Source());
    if (clock == nullptr) return;
    m_Remainder += static_cast<double>(frameTime) * 1000.0;
    // The 1e-9 keeps a sum like 49.9999999999 from flooring to 49.
    const double whole = std::floor(m_Remainder + 1e-9);
    m_Remainder -= whole;
    clock->AdvanceMilliseconds(static_cast<std::int64_t>(whole));
}

} // namespace engine

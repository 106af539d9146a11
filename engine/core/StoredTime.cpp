/*
 * Does time arithmetic in which a clock behind the stored time counts as standing still.
 */
#include "engine/core/StoredTime.h"

#include <algorithm>
#include <limits>

namespace engine::StoredTime
{

std::int64_t Elapsed(std::int64_t stored, std::int64_t now)
{
    return now > stored ? now - stored : 0;
}

std::int64_t Forward(std::int64_t stored, std::int64_t now)
{
    return std::max(stored, now);
}

std::int64_t Remain(std::int64_t stored, std::int64_t period, std::int64_t now)
{
    if (period <= 0) return 0;
    // With stored 100 and period 60, now 130 leaves 30, now 90 leaves 60 and now 200 leaves 0.
    return std::clamp<std::int64_t>(period - Elapsed(stored, now), 0, period);
}

} // namespace engine::StoredTime

namespace engine
{

std::int32_t ToUnix32(std::int64_t seconds)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::int32_t>::max()));
}

} // namespace engine

/*
 * Draws integers from a Mersenne Twister owned by each object, so equal seeds and equal calls
 * repeat the sequence.
 */
#include "core/helpers/UniformRandom.h"

UniformRandom::UniformRandom(std::uint32_t seed) : m_Engine(seed) {}

void UniformRandom::Seed(std::uint32_t seed)
{
    m_Engine.seed(seed);
}

std::int32_t UniformRandom::Range(std::int32_t minInclusive, std::int32_t maxExclusive)
{
    // An empty range uses up no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, as the span can exceed a signed 32-bit value. For span 3 the limit is
    // 4294967295, so only that draw is rejected.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw unbiased and the same on every standard library.
    const std::uint64_t limit = (0x100000000ULL / span) * span;
    std::uint64_t draw = static_cast<std::uint32_t>(m_Engine());
    while (draw >= limit)
        draw = static_cast<std::uint32_t>(m_Engine());
    return static_cast<std::int32_t>(static_cast<std::int64_t>(minInclusive) +
                                     static_cast<std::int64_t>(draw % span));
}

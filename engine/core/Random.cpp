/*
 * Draws every random value from one lazily created generator, so a seed and the same sequence of
 * calls reproduce the same results.
 */
#include "engine/core/Random.h"

namespace engine
{

std::mt19937& Random::Engine()
{
    static std::mt19937 engine(5489u);
    return engine;
}

void Random::Seed(std::uint32_t seed)
{
    Engine().seed(seed);
}

std::uint32_t Random::NextUInt()
{
    return static_cast<std::uint32_t>(Engine()());
}

float Random::Value()
{
    // Dividing by the largest 32-bit value makes exactly 1 reachable.
    return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
}

int Random::Range(int minInclusive, int maxExclusive)
{
    // An empty range consumes no draw, so later values do not shift.
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw unbiased.
    const std::uint64_t limit = (0x100000000ULL / span) * span;
    // For span 6 the limit is 4294967292; the four draws above would favour low remainders.
    std::uint64_t draw = NextUInt();
    while (draw >= limit)
        draw = NextUInt();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive)
{
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

} // namespace engine

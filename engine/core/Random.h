#pragma once

#include <cstdint>
#include <random>

namespace engine
{

// The one random source of the process, so a headless run repeats exactly for a seed.
// Mappings to ranges are our own (not std distributions) so results match on every library.
class Random
{
public:
    static void Seed(std::uint32_t seed);
    static std::uint32_t NextUInt();
    // [0, 1] inclusive, as the engine's random value is.
    static float Value();
    // [minInclusive, maxExclusive); returns min when max <= min.
    static int Range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);

private:
    static std::mt19937& Engine();
};

} // namespace engine

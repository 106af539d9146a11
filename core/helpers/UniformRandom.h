#pragma once

#include <cstdint>
#include <random>

// A uniform generator of its own, for draws that must repeat the same sequence in every run
// whatever the engine's random source is doing.
class UniformRandom
{
public:
    explicit UniformRandom(std::uint32_t seed);

    void Seed(std::uint32_t seed);
    // [minInclusive, maxExclusive); min when max <= min.
    std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);

private:
    std::mt19937 m_Engine;
};

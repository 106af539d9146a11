#pragma once

#include <cstdint>
#include <span>
#include <vector>

class UniformRandom;

// Draws of Tools. The flag seed picks the source: false the engine's random (seeded from the
// clock at start, so every run differs, and pinned by a seed in headless runs), true the
// fixed-seed generator that gives the same sequence in every run.
namespace Tools
{

// The fixed-seed source (seed 1000).
inline constexpr std::uint32_t FixedSeed = 1000;
UniformRandom& randomSeed();

// [min, max); min when max = min. min > max is logged and gives min.
std::int32_t RandomInt(std::int32_t min, std::int32_t max, bool seed);
// An integer of [trunc(min x 1000), trunc(max x 1000)) divided by 1000: steps of 0.001.
float RandomFloat(float min, float max, bool seed);
// 0.00, 0.01, ... 1.00, both ends included.
float GetRandomPercent(bool seed);
// 1 .. 19.
std::int32_t RandomOffset();

// Number distinct values of [minNum, maxNum), in draw order. When the range holds no more
// values than asked, the whole range comes back in ascending order (asking for more than it
// holds is logged).
std::vector<std::int32_t> GetRandomNoRepeatArray(std::int32_t minNum, std::int32_t maxNum,
                                                 std::int32_t Number);

// The index drawn by weight with a roll of 1 .. n, n = 1 / accuracy: the first index whose
// running total reaches the roll; -2 when the weights add up to less than the roll, -1 for a
// missing array or an accuracy outside (0, 1] (logged).
std::int32_t GetRandomIndex(std::span<const std::int32_t> weights, float accuracy);
std::int32_t GetRandomIndex(const std::vector<std::int32_t>* weights, float accuracy);
// Float chances are first rounded to the accuracy's decimals and scaled to whole weights
// (0.25, 0.5, 0.25 at 0.01 give 25, 50, 25).
std::int32_t GetRandomIndex(std::span<const float> weights, float accuracy);
std::int32_t GetRandomIndex(const std::vector<float>* weights, float accuracy);

// The pick for a given roll: the first index whose running total reaches it, else -2.
std::int32_t GetIndexByRoll(std::span<const std::int32_t> weights, std::int32_t roll);
// The whole weights the float form draws with.
std::vector<std::int32_t> ToIndexWeights(std::span<const float> weights, float accuracy);

} // namespace Tools

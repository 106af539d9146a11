#pragma once

#include "core/helpers/AahRandom.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <span>
#include <vector>

// Draws of GameMath, from the engine's random (NoSeed) or from a seeded stream.
namespace GameMath
{

// (max - min) x a draw in [0, 1] (NoSeed) or [0, 1) (streams) + min.
double GetRandomDouble(double min, double max, RandType randType = RandType::NoSeed);
// NoSeed: [min, max] both ends included; streams: (max - min) x GetFloat + min.
float GetRandomFloat(float min, float max, RandType randType = RandType::NoSeed);
// [min, exclusiveMax); min when the range is empty.
std::int32_t GetRandomInt(std::int32_t min, std::int32_t exclusiveMax, RandType randType = RandType::NoSeed);
// Whether a draw in [0, 1] falls below probability.
bool GetProbabilityOutcome(float probability, RandType randType = RandType::NoSeed);

// The index drawn by weight: the first whose running total exceeds total x draw; for a draw of
// exactly 1 the first non-zero weight; with all weights zero any index from the engine's random
// (0 for an empty list).
std::int32_t GetRouletteOutcome(std::span<const float> weights, RandType randType = RandType::NoSeed);
std::vector<std::int32_t> GetRouletteOutcome(std::span<const float> weights, std::int32_t count,
                                             RandType randType = RandType::NoSeed);
// The roulette pick for a given draw r in [0, 1].
std::int32_t GetRouletteIndex(std::span<const float> weights, float r);

// A uniform point in the disc of radius 1.
engine::Vector2 GetRandomPointInUnitCircle();

// A uniformly drawn element; an empty list is logged and gives the element type's default.
template <class T> T GetRandomListElement(const std::vector<T>& list, RandType randType = RandType::NoSeed)
{
    if (list.empty())
    {
        engine::Log::Error("GameMath.GetRandomListElement: the list is empty");
        return T{};
    }
    return list[static_cast<std::size_t>(GetRandomInt(0, static_cast<std::int32_t>(list.size()), randType))];
}

template <class T> T GetRandomArrayElement(std::span<const T> array)
{
    if (array.empty())
    {
        engine::Log::Error("GameMath.GetRandomArrayElement: the array is empty");
        return T{};
    }
    return array[static_cast<std::size_t>(GetRandomInt(0, static_cast<std::int32_t>(array.size())))];
}

} // namespace GameMath

/*
 * Turns random draws into numbers, yes/no outcomes, weighted picks and points in a disc. The
 * RandType argument selects the source: NoSeed uses the engine's random, other values a stream of
 * AahRandom. The roulette keeps the draw apart from the choice, so the same weights and r give the
 * same index unless all weights are zero.
 */
#include "core/helpers/GameMathRandom.h"

#include "engine/core/Random.h"

#include <cmath>

namespace
{

// A draw in [0, 1]: the engine's value, or the stream's [0, 1).
float Draw(GameMath::RandType randType)
{
    return randType == GameMath::RandType::NoSeed ? engine::Random::Value()
                                                  : GameMath::AahRandom::GetFloat(randType);
}

} // namespace

namespace GameMath
{

double GetRandomDouble(double min, double max, RandType randType)
{
    return (max - min) * static_cast<double>(Draw(randType)) + min;
}

float GetRandomFloat(float min, float max, RandType randType)
{
    if (randType == RandType::NoSeed) return engine::Random::Range(min, max);
    return (max - min) * AahRandom::GetFloat(randType) + min;
}

std::int32_t GetRandomInt(std::int32_t min, std::int32_t exclusiveMax, RandType randType)
{
    if (randType == RandType::NoSeed) return engine::Random::Range(min, exclusiveMax);
    // Without this exit an empty range such as [5, 5) would be held to last = 4, below min.
    if (exclusiveMax <= min) return min;
    // In doubles and held below the end: single precision could reach exclusiveMax itself.
    const double span = static_cast<double>(exclusiveMax) - min;
    // Floor, not a plain cast, keeps negative ranges even: a draw of 0.125 over [-2, 2) gives -1.5
    // and so -2, where a cast would give -1.
    const double value = std::floor(static_cast<double>(AahRandom::GetFloat(randType)) * span + min);
    const double last = static_cast<double>(exclusiveMax) - 1;
    return static_cast<std::int32_t>(value > last ? last : value);
}

bool GetProbabilityOutcome(float probability, RandType randType)
{
    // The comparison is strict, so a probability of 0 never succeeds.
    return Draw(randType) < probability;
}

std::int32_t GetRouletteOutcome(std::span<const float> weights, RandType randType)
{
    return GetRouletteIndex(weights, Draw(randType));
}

std::int32_t GetRouletteIndex(std::span<const float> weights, float r)
{
    float sum = 0.0f;
    for (const float w : weights)
        sum += w;
    // Weights need not add up to 1. For weights 1, 3, 4 and r = 0.5 the target is 4; the running
    // totals are 1, 4, 8, and the first above 4 is at index 2. The strict test also skips leading
    // zero weights when r is 0.
    const float target = sum * r;
    float running = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i)
    {
        running += weights[i];
        if (running > target) return static_cast<std::int32_t>(i);
    }
    // At r = 1 the target equals the whole sum, which the running total reaches but does not
    // exceed.
    for (std::size_t i = 0; i < weights.size(); ++i)
    {
        if (weights[i] != 0.0f) return static_cast<std::int32_t>(i);
    }
    return engine::Random::Range(0, static_cast<std::int32_t>(weights.size()));
}

std::vector<std::int32_t> GetRouletteOutcome(std::span<const float> weights, std::int32_t count,
                                             RandType randType)
{
    std::vector<std::int32_t> outcomes;
    if (count <= 0) return outcomes;
    outcomes.reserve(static_cast<std::size_t>(count));
    // Every pick is a fresh draw over the same weights, so an index can repeat.
    for (std::int32_t i = 0; i < count; ++i)
        outcomes.push_back(GetRouletteOutcome(weights, randType));
    return outcomes;
}

engine::Vector2 GetRandomPointInUnitCircle()
{
    // The square root of the radius draw spreads the points evenly over the area.
    const float radius = std::sqrt(engine::Random::Value());
    const float angle = engine::Random::Value() * 2.0f * engine::MathF::Pi;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

} // namespace GameMath

/*
 * Draws random numbers and picks indices by weight. Draws go through RandomInt, which chooses
 * between the engine's generator and a shared one started from FixedSeed. A weighted pick turns
 * the accuracy into a roll size n, rolls from 1 to n and walks the running total of the weights.
 * Float weights are first scaled to whole shares of n. An index of -1 means that no roll was made,
 * -2 that the roll lay beyond the total.
 */
#include "core/helpers/ToolsRandom.h"

#include "core/helpers/NumberText.h"
#include "core/helpers/UniformRandom.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>

namespace
{

// n = 1 / accuracy in single precision, truncated; only accuracies in (0, 1] make a roll.
std::optional<std::int32_t> RollSize(float accuracy, const char* place)
{
    // Written as a negation so that NaN is rejected too.
    if (!(accuracy > 0.0f) || accuracy > 1.0f)
    {
        engine::Log::Error(std::string(place) + ": accuracy must lie in (0, 1], got " +
                           std::to_string(accuracy));
        return std::nullopt;
    }
    const float inverse = 1.0f / accuracy;
    // One below the int32 maximum, so the roll's exclusive end still fits.
    return std::min(NumberText::TruncToInt32(inverse), std::numeric_limits<std::int32_t>::max() - 1);
}

std::int32_t PickByRoll(std::span<const std::int32_t> weights, std::int32_t n)
{
    // The upper bound is exclusive, so n + 1 makes n itself possible, and each unit of weight is
    // worth one chance in n.
    return Tools::GetIndexByRoll(weights, Tools::RandomInt(1, n + 1, false));
}

} // namespace

namespace Tools
{

// One generator serves all seeded draws, so each draw shifts the numbers later seeded callers get.
UniformRandom& randomSeed()
{
    static UniformRandom generator(FixedSeed);
    return generator;
}

std::int32_t RandomInt(std::int32_t min, std::int32_t max, bool seed)
{
    if (min > max)
    {
        engine::Log::Error("Tools.RandomInt: min " + std::to_string(min) + " is greater than max " +
                           std::to_string(max));
        // A reversed range uses up no random number.
        return min;
    }
    return seed ? randomSeed().Range(min, max) : engine::Random::Range(min, max);
}

float RandomFloat(float min, float max, bool seed)
{
    // Draws whole thousandths, so results are steps of 0.001 and max itself is left out: 0 to 1
    // ends at 0.999. Bounds finer than a thousandth are cut off.
    const std::int32_t low = NumberText::TruncToInt32(min * 1000.0f);
    const std::int32_t high = NumberText::TruncToInt32(max * 1000.0f);
    return static_cast<float>(RandomInt(low, high, seed)) / 1000.0f;
}

float GetRandomPercent(bool seed)
{
    // 101 values, from 0 to 1 with both ends possible.
    return static_cast<float>(RandomInt(0, 101, seed)) / 100.0f;
}

std::int32_t RandomOffset()
{
    // Gives 1 to 19.
    return RandomInt(1, 20, false);
}

std::vector<std::int32_t> GetRandomNoRepeatArray(std::int32_t minNum, std::int32_t maxNum,
                                                 std::int32_t Number)
{
    std::vector<std::int32_t> values;
    if (Number <= 0)
    {
        if (Number < 0)
            engine::Log::Error("Tools.GetRandomNoRepeatArray: negative count " + std::to_string(Number));
        return values;
    }
    // Subtracting in 64 bits avoids overflow for far-apart bounds; a reversed range counts as
    // empty.
    const std::int64_t rangeSize = std::max<std::int64_t>(0, static_cast<std::int64_t>(maxNum) - minNum);
    if (Number >= rangeSize)
    {
        // Drawing would never end when the range is too small: answer with what it holds.
        if (Number > rangeSize)
            engine::Log::Error("Tools.GetRandomNoRepeatArray: [" + std::to_string(minNum) + ", " +
                               std::to_string(maxNum) + ") holds " + std::to_string(rangeSize) +
                               " values, asked for " + std::to_string(Number));
        values.reserve(static_cast<std::size_t>(rangeSize));
        // When the whole range is taken, the values come in ascending order, not shuffled: [0, 3)
        // gives 0, 1, 2.
        for (std::int64_t v = minNum; v < maxNum; ++v)
            values.push_back(static_cast<std::int32_t>(v));
        return values;
    }
    values.reserve(static_cast<std::size_t>(Number));
    std::unordered_set<std::int32_t> taken;
    // Ends because the range holds more values than are asked for, though repeats grow more
    // frequent as Number nears its size.
    while (static_cast<std::int32_t>(values.size()) < Number)
    {
        const std::int32_t v = RandomInt(minNum, maxNum, false);
        if (taken.insert(v).second) values.push_back(v);
    }
    return values;
}

std::int32_t GetIndexByRoll(std::span<const std::int32_t> weights, std::int32_t roll)
{
    std::int64_t total = 0; // 64 bits: a table's weights may add up past the int32 range
    for (std::size_t i = 0; i < weights.size(); ++i)
    {
        total += weights[i];
        // Weights 20, 30, 50 and a roll of 45 give totals 20, then 50, so index 1 is picked. As
        // rolls from PickByRoll start at 1, a weight of 0 is not picked.
        if (total >= roll) return static_cast<std::int32_t>(i);
    }
    return -2;
}

std::int32_t GetRandomIndex(std::span<const std::int32_t> weights, float accuracy)
{
    const std::optional<std::int32_t> n = RollSize(accuracy, "Tools.GetRandomIndex");
    // Weights adding up to less than n leave room for -2: 20 and 30 with n = 100 miss on half of
    // the rolls.
    return n ? PickByRoll(weights, *n) : -1;
}

std::int32_t GetRandomIndex(const std::vector<std::int32_t>* weights, float accuracy)
{
    // A missing list is answered before accuracy is checked, so nothing is logged.
    return weights == nullptr ? -1 : GetRandomIndex(std::span<const std::int32_t>(*weights), accuracy);
}

std::vector<std::int32_t> ToIndexWeights(std::span<const float> weights, float accuracy)
{
    std::vector<std::int32_t> whole;
    const std::optional<std::int32_t> n = RollSize(accuracy, "Tools.GetRandomIndex");
    if (!n) return whole;
    // n is at least 1 here, so the logarithm is not negative. It sets how many decimals of a
    // weight count: n = 100 keeps two.
    const int decimals = static_cast<int>(std::log10(static_cast<float>(*n)));
    const double scale = std::pow(10.0, decimals);
    whole.reserve(weights.size());
    for (const float w : weights)
    {
        // This also removes single-precision noise before scaling by n. An exact half goes to the
        // even neighbour: 0.125 with n = 100 becomes 12.5, then 12, and weighs 12.
        const double rounded = std::nearbyint(static_cast<double>(w) * scale) / scale; // halves to even
        // Rounded, not truncated: 0.29 x 100 is 28.999999999999996 in doubles and must weigh 29.
        whole.push_back(NumberText::TruncToInt32(std::nearbyint(rounded * *n)));
    }
    return whole;
}

std::int32_t GetRandomIndex(std::span<const float> weights, float accuracy)
{
    const std::optional<std::int32_t> n = RollSize(accuracy, "Tools.GetRandomIndex");
    // Leaving here logs a bad accuracy once and returns -1; going on with empty weights would end
    // in -2.
    if (!n) return -1;
    const std::vector<std::int32_t> whole = ToIndexWeights(weights, accuracy);
    return PickByRoll(whole, *n);
}

std::int32_t GetRandomIndex(const std::vector<float>* weights, float accuracy)
{
    return weights == nullptr ? -1 : GetRandomIndex(std::span<const float>(*weights), accuracy);
}

} // namespace Tools

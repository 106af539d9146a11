/*
 * Reads and writes the factor slots of one attribute. Change stores a fraction at a system's
 * position, and Factor turns one slot or all of them into a bonus or multiplier. Both work on the
 * same Factors array, whose length a loaded save may have changed.
 */
#include "player/records/NetNormalAttribution.h"

#include "engine/core/Log.h"

#include <cmath>
#include <string>

namespace
{

constexpr std::int32_t Multiplicative = 0;
constexpr std::int32_t Additive = 1;
constexpr std::int32_t AdditivePlusOne = 2;
// A smaller move (single precision) is no change.
constexpr double ChangeThreshold = static_cast<double>(1e-5f);

} // namespace

double NetNormalAttribution::Factor(GameEnum::OtherSystemFactor systemEnum, std::int32_t calculateType) const
{
    const auto slot = static_cast<std::int64_t>(systemEnum);
    if (systemEnum != GameEnum::OtherSystemFactor::None)
    {
        // A record read from a save may hold fewer slots: a missing one is 0.
        const double value = slot > 0 && slot < static_cast<std::int64_t>(Factors.size())
                                 ? Factors[static_cast<std::size_t>(slot)]
                                 : 0.0;
        // A missing slot therefore gives a neutral multiplier of 1 for types 0 and 2.
        return calculateType == Multiplicative || calculateType == AdditivePlusOne ? value + 1.0 : value;
    }
    // With slots 0.1 and 0.2 and the rest 0, type 0 gives 1.1 * 1.2 = 1.32, type 1 gives 0.3 and
    // type 2 gives 1.3.
    if (calculateType == Multiplicative)
    {
        double product = 1.0;
        for (const double value : Factors)
            product *= 1.0 + value;
        return product;
    }
    if (calculateType == Additive || calculateType == AdditivePlusOne)
    {
        double sum = 0.0;
        for (const double value : Factors)
            sum += value;
        return calculateType == AdditivePlusOne ? sum + 1.0 : sum;
    }
    return 0.0;
}

bool NetNormalAttribution::Change(GameEnum::OtherSystemFactor systemFactor, double factor)
{
    const auto slot = static_cast<std::int64_t>(systemFactor);
    if (slot < 0 || slot >= static_cast<std::int64_t>(SlotCount))
    {
        engine::Log::Failure("slot " + std::to_string(slot) + " of attribute " +
                             std::to_string(static_cast<std::int32_t>(AttType)) + " is outside the " +
                             std::to_string(SlotCount) + " slots; nothing written");
        return false;
    }
    // A short array from a save is padded with zeros first, so the index below stays in range.
    if (Factors.size() < SlotCount) Factors.resize(SlotCount, 0.0);
    double& stored = Factors[static_cast<std::size_t>(slot)];
    const double old = stored;
    stored = factor;
    // The new value is already stored, even when the move is too small to report.
    return std::abs(factor - old) >= ChangeThreshold;
}

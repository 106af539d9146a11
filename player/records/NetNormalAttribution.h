#pragma once

#include "core/GameEnum.h"
#include "core/save/RecordFields.h"

#include <cstddef>
#include <vector>

// The factor slots of one attribute: one fraction per system that writes into it
// (GameEnum::OtherSystemFactor is the position).
struct NetNormalAttribution
{
    static constexpr std::size_t SlotCount = 20;

    std::vector<double> Factors = std::vector<double>(SlotCount, 0.0);
    GameEnum::AttType AttType{};

    NetNormalAttribution() = default;
    // A zeroed array with the factor at the slot.
    NetNormalAttribution(GameEnum::OtherSystemFactor slot, GameEnum::AttType attType, double factor)
        : AttType(attType)
    {
        const auto index = static_cast<std::size_t>(slot);
        if (index < Factors.size()) Factors[index] = factor;
    }

    RECORD_FIELDS(NetNormalAttribution, Factors, AttType)
};

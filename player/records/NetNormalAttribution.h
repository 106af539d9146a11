#pragma once

#include "core/GameEnum.h"
#include "core/save/RecordFields.h"

#include <cstddef>
#include <cstdint>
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

    // One slot (+1 for the combination types 0 and 2), or with None all slots combined: type 0
    // the product of (1 + slot), 1 the sum, 2 the sum plus one. 0 for a slot outside the array
    // or another type.
    double Factor(GameEnum::OtherSystemFactor systemEnum, std::int32_t calculateType) const;
    // Stores the factor at the slot; true when it moved by at least 1e-5. A slot outside the
    // 20 is refused (logged, false).
    bool Change(GameEnum::OtherSystemFactor systemFactor, double factor);

    RECORD_FIELDS(NetNormalAttribution, Factors, AttType)
};

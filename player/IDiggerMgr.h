#pragma once

#include "core/GameEnum.h"

#include <cstdint>

// The mining props, numbered as their reward types.
enum class DiggerPropType : std::int32_t
{
    mine = 18,
    hoe = 19,
    drill = 20,
    bomb = 21,
};

// What the player record needs of the mining manager. Mining sits above the player data: once
// its record has loaded it sets UserMgr::diggerMgr to itself and connects UserMgr's
// OnMine*Changed handlers to its own change events. Until then the mining counts read 0.
class IDiggerMgr
{
public:
    virtual ~IDiggerMgr() = default;

    virtual double stone() const = 0;
    virtual double hoe() const = 0;
    virtual double drill() const = 0;
    virtual double bomb() const = 0;
    // Adds amount (negative to spend) to the prop and raises its change event.
    virtual void AddReward(DiggerPropType type, double amount) = 0;
    // Whether the prop the reward id's type names can change by cost (negative, whole) without
    // going below 0; false for any other reward type.
    virtual bool CanCost(std::int32_t rewardId, std::int32_t cost) const = 0;
};

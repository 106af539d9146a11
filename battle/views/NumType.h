#pragma once

#include <cstdint>

// Kind of a floating number of the battle; a hit passes its crit flag, so a crit is Red.
enum class NumType : std::int32_t
{
    Whilte = 0,
    Red = 1,
    RecoverHp = 2,
    MissOrReduceHurt = 3,
};

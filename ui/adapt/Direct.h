#pragma once

#include <cstdint>

// The screen edge a layout anchor keeps to; the number is the one templates store under "Dir".
// AdapterAnchor and CustomAnchor both name it as their own `Direct`.
enum class Direct : std::int32_t
{
    Top = 0,
    Bottom = 1,
    Left = 2,
    Right = 3,
};

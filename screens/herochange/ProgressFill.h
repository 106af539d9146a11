#pragma once

#include "core/helpers/GameMathNumbers.h"

// The fill of a progress bar of the progression screens: have / need, clamped to 0..1. A need
// of 0 or less (a maxed level, a bad table row) fills the bar instead of dividing by it.
inline float ProgressFill(double have, double need)
{
    if (!(need > 0.0)) return 1.0f;
    return static_cast<float>(GameMath::Clamp01(have / need));
}

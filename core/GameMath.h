#pragma once

// GameMath is a family of static helpers spread over many responsibilities; in C++ it is a
// namespace whose functions live in the headers below, one per responsibility.
#include "core/helpers/GameMathFormat.h"
#include "core/helpers/GameMathTime.h"
#include "core/helpers/GameMathText.h"
#include "core/helpers/GameMathRandom.h"
#include "core/helpers/GameMathNumbers.h"
#include "core/helpers/GameMathGeometry.h"
#include "core/helpers/GameMathColor.h"

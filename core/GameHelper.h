#pragma once

// GameHelper is a family of static helpers spread over many responsibilities; in C++ it is a
// namespace whose functions live in the headers below, one per responsibility.
#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/GameHelperFormat.h"
#include "core/helpers/GameHelperText.h"
#include "core/helpers/GameHelperSaveKeys.h"

#pragma once

#include "core/GlobalEnum.h"

#include <string_view>

namespace Tools
{

// The framework's colour-coded debug log. It is switched off: callers keep passing their texts,
// and nothing is written.
inline void
Log(std::string_view /*text*/,
    LumoFrameWork::GlobalEnum::DebugColor /*color*/ = LumoFrameWork::GlobalEnum::DebugColor::Normal)
{
}

} // namespace Tools

#pragma once

#include "core/world/HotBehaviour.h"

namespace LumoFrameWork
{

// An empty component the scenes carry.
class GameGlobal : public HotBehaviour
{
};

} // namespace LumoFrameWork

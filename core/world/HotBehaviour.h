#pragma once

#include "engine/core/Component.h"

namespace LumoFrameWork
{

// Base of the game's own engine components.
class HotBehaviour : public engine::Component
{
};

} // namespace LumoFrameWork

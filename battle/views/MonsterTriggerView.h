#pragma once

#include "battle/views/GameView.h"

// A template without an entity of its own: GameView without the skeleton lookup.
class MonsterTriggerView : public GameView
{
};

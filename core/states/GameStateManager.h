#pragma once

#include "core/states/GameState.h"
#include "core/states/StateManager.h"

namespace LumoFrameWork
{

// The game's state machine; raises GameStateChangedEvent after each switch.
class GameStateManager : public StateManager<GameState>
{
public:
    static constexpr bool MarkedSingle = true;

protected:
    void SetCurrent(GameState* newState) override;
};

} // namespace LumoFrameWork

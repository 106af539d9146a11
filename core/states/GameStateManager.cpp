/*
 * Broadcasts each switch after the base has run Exit and Entry; null is never broadcast.
 */
#include "core/states/GameStateManager.h"

#include "core/events/EventManager.h"

namespace LumoFrameWork
{

void GameStateManager::SetCurrent(GameState* newState)
{
    StateManager<GameState>::SetCurrent(newState);
    if (newState != nullptr) EventManager::GameStateChangedEvent.BroadCastEvent(newState);
}

} // namespace LumoFrameWork

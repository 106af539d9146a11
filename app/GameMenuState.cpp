/*
 * Leaves every handler empty, so entering, updating or leaving the state does nothing.
 */
#include "GameMenuState.h"

namespace LumoFrameWork
{

void GameMenuState::Entry() {}
void GameMenuState::Exit() {}
void GameMenuState::Update() {}
void GameMenuState::Dispose() {}
void GameMenuState::Execute() {}

} // namespace LumoFrameWork

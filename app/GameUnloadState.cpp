/*
 * On entry, destroys the game object that carries the start component; when there is no start
 * component, entry does nothing.
 */
#include "GameUnloadState.h"

#include "AppStart.h"

#include "core/injection/Injector.h"
#include "core/states/GameStateManager.h"
#include "engine/core/GameObject.h"

namespace LumoFrameWork
{

void GameUnloadState::InjectMembers(Injection::Injector& injector)
{
    injector.Member(m_GameStateManager);
}

void GameUnloadState::Entry()
{
    if (AppStart* start = AppStart::Instance()) engine::GameObject::Destroy(start->GetGameObject());
}

} // namespace LumoFrameWork

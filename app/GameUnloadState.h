#pragma once

#include "core/injection/IInjectable.h"
#include "core/states/GameState.h"

namespace LumoFrameWork
{
class GameStateManager;

// An unload phase; nothing switches to it in this build. Its entry destroys the start
// component's object, which releases the start component's instances.
class GameUnloadState : public GameState, public Injection::IInjectable
{
public:
    void InjectMembers(Injection::Injector& injector) override;

    void Entry() override;
    void Exit() override {}
    void Update() override {}
    void Dispose() override {}
    void Execute() override {}

    GameStateManager* m_GameStateManager = nullptr;
};

} // namespace LumoFrameWork

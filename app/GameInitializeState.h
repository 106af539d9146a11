#pragma once

#include "core/injection/IInjectable.h"
#include "core/states/GameState.h"

#include <cstdint>
#include <memory>

class TableManager;

namespace engine
{
class GameObject;
}

namespace LumoFrameWork
{
class AssetMgr;
class GameStateManager;
class IResLoader;
class PoolMgr;

// The first game state: makes the battle's seven object pools, starts loading the sprite
// atlases, loads the table list and switches to the load state once the list is in. A table
// list that cannot be loaded is logged and shown on the loading view with a retry.
class GameInitializeState : public GameState, public Injection::IInjectable
{
public:
    static constexpr std::int32_t LoadText = 11071;

    void InjectMembers(Injection::Injector& injector) override;

    void Entry() override;
    void Exit() override {}
    void Update() override {}
    void Dispose() override;
    // Loads the table list.
    void Execute() override;

    GameStateManager* m_GameStateManager = nullptr;
    TableManager* m_TableManager = nullptr;
    PoolMgr* m_PoolMgr = nullptr;
    AssetMgr* assetMgr = nullptr;
    engine::GameObject* globalTip = nullptr;
    engine::GameObject* gameGlobal = nullptr;
    IResLoader* loader = nullptr;
    std::int32_t curLoadProgress = 1;
    bool loadFinish = false;

private:
    void CreatePools();
    void OnTablesLoaded(bool success);

    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

} // namespace LumoFrameWork

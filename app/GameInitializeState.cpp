/*
 * Prepares what the game needs before its managers can load: object pools, sprite atlases and the
 * table list. Entry makes the pools and starts the atlases without waiting for them; Execute asks
 * for the tables, and its callback either switches to GameLoadState or offers a retry that runs
 * Execute again. The callbacks hold a weak copy of m_Alive, which Dispose replaces, so a late
 * answer does nothing.
 */
#include "GameInitializeState.h"

#include "GameLoadState.h"
#include "LoadProgressView.h"

#include "core/GameEnum.h"
#include "core/assets/AssetMgr.h"
#include "core/assets/IResLoader.h"
#include "core/pools/PoolInitParam.h"
#include "core/pools/PoolMgr.h"
#include "core/states/GameStateManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tables/TableManager.h"
#include "tables/rules/GameHelperAtlas.h"

namespace LumoFrameWork
{

void GameInitializeState::InjectMembers(Injection::Injector& injector)
{
    injector.Member(m_GameStateManager);
    injector.Member(m_TableManager);
    injector.Member(m_PoolMgr);
    injector.Member(assetMgr);
}

void GameInitializeState::Entry()
{
    GameState::Entry();
    engine::Log::Info("------------GameInitializeState....Entry  " +
                      std::to_string(engine::Time::RealtimeSinceStartup()));
    // Without an asset manager the loader stays null and the atlases are skipped; start-up still
    // goes on.
    loader = assetMgr != nullptr ? assetMgr->GetLoader(AssetMgr::LoadType::AssetBundle) : nullptr;
    CreatePools();
    if (loader != nullptr) GameHelper::InitAtlasAsync(loader);
    PreLoad();
}

void GameInitializeState::CreatePools()
{
    // A missing pool manager does not stop Entry, which goes on to the atlases and the preload.
    if (m_PoolMgr == nullptr)
    {
        engine::Log::Error("GameInitializeState.CreatePools: no pool manager");
        return;
    }
    using PoolType = GameEnum::PoolType;
    m_PoolMgr->CreatePool(PoolType::PalyerEntity, PoolInitParam(1, 5, true, 10, 15));
    m_PoolMgr->CreatePool(PoolType::MosnterEntity, PoolInitParam(8, 11, true, 15, 15));
    m_PoolMgr->CreatePool(PoolType::DropEntity, PoolInitParam(1, 10, true, 15, 15));
    m_PoolMgr->CreatePool(PoolType::NumberEntity, PoolInitParam(1, 2, true, 2, 15));
    m_PoolMgr->CreatePool(PoolType::BloodEntity, PoolInitParam(1, 11, true, 20, 15));
    m_PoolMgr->CreatePool(PoolType::UIEntity, PoolInitParam(1, 2, true, 20, 15));
    m_PoolMgr->CreatePool(PoolType::SkillEntity, PoolInitParam(1, 15, true, 100, 15));
}

void GameInitializeState::Execute()
{
    engine::Log::Info("------------GameInitializeState....Execute  " +
                      std::to_string(engine::Time::RealtimeSinceStartup()));
    // This path reports no fault to the loading view, so no retry is offered and the state does
    // not change.
    if (m_TableManager == nullptr)
    {
        engine::Log::Error("GameInitializeState.Execute: no table manager; start-up stops here");
        return;
    }
    // The token expires when Dispose swaps m_Alive or the state is destroyed; testing it first
    // keeps the callback from touching a state that is gone.
    const std::weak_ptr<int> alive = m_Alive;
    m_TableManager->InitAsync(
        [this, alive](bool success, std::int32_t)
        {
            if (!alive.expired()) OnTablesLoaded(success);
        });
}

void GameInitializeState::OnTablesLoaded(bool success)
{
    if (!success)
    {
        engine::Log::Error(
            "GameInitializeState: the table list could not be loaded; start-up waits for a retry");
        const std::weak_ptr<int> alive = m_Alive;
        LoadProgressView::ReportStartUpFault("GameInitializeState: the table list could not be loaded",
                                             engine::Action<>(
                                                 [this, alive]
                                                 {
                                                     if (!alive.expired()) Execute();
                                                 }));
        return;
    }
    // Takes down a fault left by an earlier failed try before the load state begins.
    LoadProgressView::ClearStartUpFault();
    if (m_GameStateManager != nullptr) m_GameStateManager->SwitchToState<GameLoadState>();
}

void GameInitializeState::Dispose()
{
    GameState::Dispose();
    // A new token, not an empty one, so the state can be used again while callbacks from this
    // round stay expired.
    m_Alive = std::make_shared<int>(0);
    m_GameStateManager = nullptr;
    m_TableManager = nullptr;
    // Nothing assigns the global object in this build; its address is released with it.
    if (gameGlobal != nullptr)
    {
        // The unload needs the loader, so it comes before loader is cleared.
        if (loader != nullptr) loader->UnLoadAsset("GameGlobal");
        engine::GameObject::Destroy(gameGlobal);
    }
    gameGlobal = nullptr;
    loader = nullptr;
}

} // namespace LumoFrameWork

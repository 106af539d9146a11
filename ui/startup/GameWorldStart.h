#pragma once

#include "core/injection/Context.h"
#include "core/save/SaveType.h"
#include "core/states/GameStateManager.h"
#include "core/world/GameWorld.h"
#include "core/world/IDispose.h"
#include "core/world/WorldStartUp.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Log.h"

#include <memory>
#include <typeindex>
#include <vector>

class AudioMgr;
class LanguageMgr;
class TableManager;

namespace LumoFrameWork
{

class AssetMgr;
class PoolMgr;
class SaveMgr;
class Timer;
class UIManager;

// The game's composition of the world: the framework managers in their fixed order, the
// injection context they live in, the save manager on the local backend, and the saving of
// every persisted manager on a repeating tick and whenever the game-exit event is raised.
//
// The game-exit save is also raised when the program ends (window closed, SIGINT / SIGTERM,
// Application::Quit) and when it is paused or sent to the background; the stored settings are
// flushed right after, so a program that quits keeps what it had.
class GameWorldStart : public IDispose
{
public:
    static constexpr bool MarkedSingle = true;
    // The save backend the world selects.
    static constexpr SaveType NetType = SaveType::Local;

    // What GameEntry is handed: builds the world, and enters TFirstState when the entry starts.
    template <class TFirstState> static WorldStartUp Compose()
    {
        WorldStartUp startUp;
        startUp.StartWorld = [](GameWorld& world) { StartWorld(world); };
        startUp.EnterFirstState = [](GameWorld& world) { EnterFirstState<TFirstState>(world); };
        return startUp;
    }

    // Creates the managers (Timer, PoolMgr, UIManager, AssetMgr, TableManager, LanguageMgr,
    // AudioMgr, GameStateManager), makes the context and the injector, installs and injects
    // them, creates SaveMgr on NetType, and subscribes the save-all to the game-exit event.
    static GameWorldStart* StartWorld(GameWorld& world);
    // The composition StartWorld made for the world, or nullptr.
    static GameWorldStart* Of(GameWorld& world);

    // Multi-touch off, then the state machine switches to TFirstState.
    template <class TFirstState> static void EnterFirstState(GameWorld& world)
    {
        SwitchOffMultiTouch();
        Injection::Context* context = world.Context();
        if (context == nullptr || !context->Contains(typeid(GameStateManager)))
        {
            engine::Log::Error("GameWorldStart.EnterFirstState: no state machine in the world");
            return;
        }
        context->Get<GameStateManager>()->SwitchToState<TFirstState>();
    }

    // Saves every persisted manager every interTime seconds, also while the game is paused.
    void StartSaveTick(int interTime);
    // Asks every persisted manager of the world to save now, in the world's order.
    void OnGameExit();

    void Dispose() override;

    // The managers, kept for the run.
    Timer* m_Timer = nullptr;
    PoolMgr* m_PoolMgr = nullptr;
    UIManager* m_UIMgr = nullptr;
    AssetMgr* m_AssetMgr = nullptr;
    TableManager* m_TableManager = nullptr;
    LanguageMgr* m_LanguageMgr = nullptr;
    AudioMgr* m_AudioMgr = nullptr;
    GameStateManager* m_GameStateManager = nullptr;
    SaveMgr* m_SaveMgr = nullptr;

    // The manager types in the order StartWorld created them.
    const std::vector<std::type_index>& CreatedTypes() const { return m_Created; }

private:
    void Build(GameWorld& world);
    // The program ends or goes to the background: save everything, then flush the settings.
    void OnApplicationQuitting();
    void OnApplicationPause(bool paused);
    void SaveBeforeLeaving(const char* why);
    // The first failed save of the run is shown to the player as a tip.
    void TellSaveFailureOnce();
    static void SwitchOffMultiTouch();

    GameWorld* m_World = nullptr;
    std::vector<std::type_index> m_Created;
    // The exit, quit and pause handlers from Build to Dispose, cleared in one call.
    std::vector<engine::Connection> m_Connections;
    // The save tick's task reaches us only while we live.
    engine::LifetimeGuard m_Lifetime;
    // The player has been told in this run that saving fails.
    bool m_SaveFailureTold = false;
};

} // namespace LumoFrameWork

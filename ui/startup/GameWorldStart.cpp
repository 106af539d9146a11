/*
 * Builds the world's managers, wires them together and routes the reasons for saving into one
 * pass. StartWorld creates the managers, installs them in the context, adds the save manager and
 * creates the GameWorldStart object, whose Build subscribes to the exit, quit and pause events.
 * Quit and pause go through SaveBeforeLeaving, which raises GameExitEvent and so reaches
 * OnGameExit; the save tick calls OnGameExit directly. Dispose cuts these connections and clears
 * the pointers, after which OnGameExit does nothing.
 */
#include "ui/startup/GameWorldStart.h"

#include "core/LocalizationExtensions.h"
#include "core/assets/AssetMgr.h"
#include "core/events/EventManager.h"
#include "core/pools/PoolMgr.h"
#include "core/save/INetHandler.h"
#include "core/save/SaveMgr.h"
#include "core/save/SavePass.h"
#include "core/timer/Timer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "startup/audio/AudioMgr.h"
#include "startup/language/LanguageMgr.h"
#include "tables/TableManager.h"
#include "ui/panels/UIManager.h"

#include <cstdint>
#include <exception>
#include <string>

namespace LumoFrameWork
{
namespace
{
// "Your progress cannot be saved. Check the device's storage."
constexpr std::int32_t SaveFailedText = 11193;
} // namespace

GameWorldStart* GameWorldStart::StartWorld(GameWorld& world)
{
    if (Of(world) != nullptr)
    {
        engine::Log::Error("GameWorldStart.StartWorld: the world is built already");
        return Of(world);
    }
    // Room for the tweens of the first busy frames.
    engine::TweenManager::SetCapacity(200, 10);

    Timer* timer = world.Create<Timer>();
    PoolMgr* poolMgr = world.Create<PoolMgr>();
    UIManager* uiMgr = world.Create<UIManager>();
    AssetMgr* assetMgr = world.Create<AssetMgr>();
    TableManager* tableManager = world.Create<TableManager>();
    LanguageMgr* languageMgr = world.Create<LanguageMgr>();
    AudioMgr* audioMgr = world.Create<AudioMgr>();
    GameStateManager* gameStateManager = world.Create<GameStateManager>();
    world.m_Timer = timer;
    world.m_GameStateManager = gameStateManager;

    // The context has to exist before it is fetched and filled. The eight managers and the
    // injector go in as one batch, while SaveMgr is created afterwards and installed on its own.
    world.CreateContext();
    Injection::Context* context = world.Context();
    context->Install({timer, poolMgr, uiMgr, assetMgr, tableManager, languageMgr, audioMgr, gameStateManager,
                      world.Injector()});
    context->ApplyInstall();

    SaveMgr* saveMgr = world.Create<SaveMgr>();
    world.InitInjectAndInstall(saveMgr);
    // A failed start is only logged: the world is still completed, and StartWorld returns its
    // object as usual.
    if (!saveMgr->Init(NetType))
        engine::Log::Error("GameWorldStart.StartWorld: the save backend did not start");

    GameWorldStart* start = world.Create<GameWorldStart>();
    start->m_Timer = timer;
    start->m_PoolMgr = poolMgr;
    start->m_UIMgr = uiMgr;
    start->m_AssetMgr = assetMgr;
    start->m_TableManager = tableManager;
    start->m_LanguageMgr = languageMgr;
    start->m_AudioMgr = audioMgr;
    start->m_GameStateManager = gameStateManager;
    start->m_SaveMgr = saveMgr;
    // Written by hand, so it must follow the order of the Create calls above; CreatedTypes
    // promises that order.
    start->m_Created = {typeid(Timer),    typeid(PoolMgr),          typeid(UIManager),
                        typeid(AssetMgr), typeid(TableManager),     typeid(LanguageMgr),
                        typeid(AudioMgr), typeid(GameStateManager), typeid(SaveMgr)};
    start->Build(world);
    return start;
}

GameWorldStart* GameWorldStart::Of(GameWorld& world)
{
    // The count is checked first because Create would otherwise make an object during a mere
    // lookup. With one present, this relies on Create returning that instance for a type marked
    // single.
    return world.CountOf(typeid(GameWorldStart)) > 0 ? world.Create<GameWorldStart>() : nullptr;
}

void GameWorldStart::Build(GameWorld& world)
{
    m_World = &world;
    // Kept, so a world that is gone no longer answers the event.
    m_Connections.push_back(
        EventManager::GameExitEvent.Connect(engine::Action<>(this, &GameWorldStart::OnGameExit)));
    m_Connections.push_back(engine::Application::Quitting().Connect(
        engine::Action<>(this, &GameWorldStart::OnApplicationQuitting)));
    m_Connections.push_back(engine::Application::PauseChanged().Connect(
        engine::Action<bool>(this, &GameWorldStart::OnApplicationPause)));
}

void GameWorldStart::SwitchOffMultiTouch()
{
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetMultiTouchEnabled(false);
}

void GameWorldStart::StartSaveTick(int interTime)
{
    if (m_Timer == nullptr)
    {
        engine::Log::Error("GameWorldStart.StartSaveTick: no timer; nothing is saved on a tick");
        return;
    }
    if (interTime <= 0)
    {
        engine::Log::Error("GameWorldStart.StartSaveTick: the interval must be positive, not " +
                           std::to_string(interTime));
        return;
    }
    // Bound straight to OnGameExit, so a tick saves the managers without raising GameExitEvent,
    // and other listeners of that event are not called.
    m_Timer->AddTask(static_cast<float>(interTime), true, m_Lifetime.Bind(this, &GameWorldStart::OnGameExit),
                     false, true);
}

void GameWorldStart::OnGameExit()
{
    if (m_World == nullptr) return;
    // One pass, one transaction: the records are on disk together or not at all.
    const SavePass pass(m_SaveMgr);
    // Re-read: a save may add or dispose persisted managers.
    for (std::size_t i = 0; i < m_World->INetHandlers().size(); ++i)
        if (INetHandler* handler = m_World->INetHandlers()[i]) handler->SaveNetData();
    TellSaveFailureOnce();
}

void GameWorldStart::TellSaveFailureOnce()
{
    // After the first tip the flag ends this early on every later pass, so a store that keeps
    // failing does not repeat the message.
    if (m_SaveFailureTold || m_SaveMgr == nullptr) return;
    m_SaveMgr->DeliverFailures();
    if (m_SaveMgr->SaveFailures() == 0) return;
    // The log has said why; a store that fails every pass would otherwise tell the player
    // nothing until the program ends.
    m_SaveFailureTold = true;
    // The flag is already set here, so a save started by a tip listener cannot raise a second tip.
    EventManager::TipEvent.BroadCastEvent(LocalizationExtensions::GetLocalizedString(SaveFailedText));
}

void GameWorldStart::OnApplicationQuitting()
{
    SaveBeforeLeaving("the program ends");
}

void GameWorldStart::OnApplicationPause(bool paused)
{
    // Coming back from a pause arrives as false and saves nothing.
    if (paused) SaveBeforeLeaving("the program is paused");
}

void GameWorldStart::SaveBeforeLeaving(const char* why)
{
    // A standard exception from a listener is caught here so that the settings below are still
    // flushed and the quit or pause handling goes on.
    try
    {
        EventManager::GameExitEvent.BroadCastEvent();
    }
    catch (const std::exception& error)
    {
        engine::Log::Error(std::string("GameWorldStart: saving failed as ") + why + ": " + error.what());
    }
    engine::StoredSettings& settings = engine::StoredSettings::Main();
    if (settings.IsOpen()) settings.Flush();
    engine::Log::Info(std::string("GameWorldStart: saved as ") + why);
}

void GameWorldStart::Dispose()
{
    // Handlers go first, so no event arrives while the pointers are being cleared. The timer is
    // asked whether it is disposed because it may have been torn down earlier. A second call finds
    // nothing left to do.
    m_Connections.clear();
    if (m_Timer != nullptr && !m_Timer->IsDisposed())
        m_Timer->RemoveAllTask(Timer::Callback(this, &GameWorldStart::OnGameExit));
    m_World = nullptr;
    m_Timer = nullptr;
    m_PoolMgr = nullptr;
    m_UIMgr = nullptr;
    m_AssetMgr = nullptr;
    m_TableManager = nullptr;
    m_LanguageMgr = nullptr;
    m_AudioMgr = nullptr;
    m_GameStateManager = nullptr;
    m_SaveMgr = nullptr;
}

} // namespace LumoFrameWork

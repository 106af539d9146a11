/*
 * Carries the battle from injected services to a running stage. InjectMembers finds the world's
 * context, Entry builds the injector from it, and Execute needs both to wire the stage. Dispose
 * drops them all again.
 */
#include "GamePlayState.h"

#include "battle/stage/PlayStage.h"
#include "core/assets/AssetMgr.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/world/GameEntry.h"
#include "core/world/GameWorld.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace LumoFrameWork
{

GamePlayState::GamePlayState() = default;
GamePlayState::~GamePlayState() = default;

void GamePlayState::InjectMembers(Injection::Injector& inj)
{
    inj.Member(assetMgr);
    GameEntry* entry = GameEntry::Instance();
    // Null when there is no entry or world yet; Entry checks for it before dereferencing.
    context = entry != nullptr && entry->GameWorld() != nullptr ? entry->GameWorld()->Context() : nullptr;
}

void GamePlayState::Entry()
{
    GameState::Entry();
    engine::Log::Info("GamePlayState....Entry..: " + std::to_string(engine::Time::RealtimeSinceStartup()));
    engine::Application::SetLoading(false);
    if (context == nullptr || assetMgr == nullptr)
    {
        engine::Log::Error(
            "GamePlayState.Entry: the world lacks its context or asset manager; the battle does not start");
        return;
    }
    injector = std::make_unique<Injection::Injector>(*context);
    loader = assetMgr->GetLoader(AssetMgr::LoadType::AssetBundle);
    PreLoad();
}

void GamePlayState::Execute()
{
    GameEntry* entry = GameEntry::Instance();
    GameWorld* world = entry != nullptr ? entry->GameWorld() : nullptr;
    if (world == nullptr) return;
    playStage = world->Create<::PlayStage>();
    // Comes before Init, so the stage is installed and injected by the time it starts.
    InitInjectAndInstall(playStage);
    playStage->Init();
}

void GamePlayState::Update()
{
    // The stage is null until Execute and again after Dispose; frames then do nothing.
    if (playStage != nullptr) playStage->Update();
}

void GamePlayState::InitInjectAndInstall(Injection::ObjectRef obj)
{
    context->Install(obj);
    injector->Inject(obj);
}

void GamePlayState::Dispose()
{
    GameState::Dispose();
    context = nullptr;
    assetMgr = nullptr;
    // Only the pointer is cleared; the stage itself is not destroyed here.
    playStage = nullptr;
    loader = nullptr;
    injector.reset();
}

} // namespace LumoFrameWork

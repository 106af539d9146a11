#include "FirstScene.h"

#include "AppStart.h"
#include "GameStart.h"
#include "GameInitializeState.h"
#include "LoadProgressView.h"

#include "core/world/GameEntry.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "platform/Bootstrap.h"
#include "startup/scene/SceneMgr.h"
#include "ui/startup/GameWorldStart.h"
#include "ui/text/MyText.h"

#include <string>

namespace
{

engine::GameObject* Child(engine::GameObject* parent, const std::string& name)
{
    engine::GameObject* child = engine::GameObject::Create(name);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child;
}

// The hub's view from its template; it stays hidden (as authored) until the game starts.
engine::GameObject* MakeHub()
{
    const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>(std::string(FirstScene::HubTemplate));
    engine::GameObject* hub = handle.Result() != nullptr ? engine::Instantiate(*handle.Result()) : nullptr;
    handle.Release();
    if (hub == nullptr)
    {
        engine::Log::Error("FirstScene: the hub template \"" + std::string(FirstScene::HubTemplate) +
                           "\" could not be made; the game runs without the hub");
        return nullptr;
    }
    hub->SetActive(false);
    return hub;
}

} // namespace

void FirstScene::Build()
{
    // The entry is disabled before it wakes: its world is built, its first state waits.
    engine::GameObject* entryObject = engine::GameObject::Create(std::string(EntryObject));
    auto* entry = entryObject->AddComponent<LumoFrameWork::GameEntry>();
    entry->SetEnabled(false);

    engine::GameObject* globalTip = engine::GameObject::Create("GlobalTip");
    engine::GameObject* tipCanvas = engine::GameObject::Create("TipCanvas");

    engine::GameObject* loading = engine::GameObject::Create(std::string(LoadingObject));
    auto* bar = Child(loading, "ProgressBar/Fg")->AddComponent<engine::Image>();
    auto* des = Child(loading, "LoadDes")->AddComponent<MyText>();
    auto* percent = Child(loading, "LoadPercent")->AddComponent<MyText>();
    auto* view = loading->AddComponent<LoadProgressView>();
    view->progressbarFg = engine::MakeHandle(bar);
    view->loadDes = engine::MakeHandle(des);
    view->loadPercent = engine::MakeHandle(percent);

    engine::GameObject* startObject = engine::GameObject::Create("AppStart");
    auto* start = startObject->AddComponent<AppStart>();
    start->GameEntry = engine::MakeHandle(entry);
    start->GlobalTip = engine::MakeHandle(globalTip);
    start->TipCanvasObj = engine::MakeHandle(tipCanvas);
    if (engine::GameObject* hub = MakeHub()) start->MainPanel = engine::MakeHandle(hub);
    for (int i = 0; i < TipCount; ++i)
        start->Tips.push_back(engine::MakeHandle(Child(loading, "Tip" + std::to_string(i + 1))));

    engine::GameObject::Create("Bootstrap")->AddComponent<Bootstrap>();
}

bool FirstScene::Load(std::optional<std::uint32_t> seed)
{
    app::GameStart::RegisterGameTypes();
    LumoFrameWork::GameEntry::SetStartUp(
        LumoFrameWork::GameWorldStart::Compose<LumoFrameWork::GameInitializeState>());

    const std::string scene(Name);
    SceneMgr::SetBuildScenes({scene});
    engine::SceneManager::RegisterScene(scene, &FirstScene::Build);
    if (!engine::SceneManager::LoadScene(scene))
    {
        engine::Log::Error("FirstScene: the scene \"" + scene + "\" could not be loaded");
        return false;
    }
    if (seed) engine::Random::Seed(*seed);
    return true;
}

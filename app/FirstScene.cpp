#include "FirstScene.h"

#include "AppStart.h"
#include "GameStart.h"
#include "GameInitializeState.h"
#include "LoadProgressView.h"

#include "core/world/GameEntry.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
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

// The part at path under the loading view, made bare when the template lacks it, so the view
// always has its bar and lines to write to.
template <class T> T* Part(engine::GameObject* loading, const std::string& path)
{
    if (engine::Transform* found = loading->GetTransform()->Find(path))
        if (T* part = found->GetGameObject()->GetComponent<T>()) return part;
    engine::Log::Error("FirstScene: the loading view has no " + path + "; a bare one stands in");
    engine::GameObject* parent = loading;
    std::size_t begin = 0;
    for (std::size_t slash = path.find('/');; slash = path.find('/', begin))
    {
        const std::string name =
            path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
        engine::Transform* child = parent->GetTransform()->Find(name);
        parent = child != nullptr ? child->GetGameObject() : Child(parent, name);
        if (slash == std::string::npos) break;
        begin = slash + 1;
    }
    T* part = parent->GetComponent<T>();
    return part != nullptr ? part : parent->AddComponent<T>();
}

// A scene object made from the template at that address, or nullptr, logged with what is lost.
// The template is released, or handed to `keep` when given.
engine::GameObject* FromTemplate(std::string_view address, std::string_view without,
                                 engine::ContentHandle<engine::TemplateAsset>* keep = nullptr)
{
    const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>(std::string(address));
    engine::GameObject* made = handle.Result() != nullptr ? engine::Instantiate(*handle.Result()) : nullptr;
    if (keep != nullptr && made != nullptr)
        *keep = handle;
    else
        handle.Release();
    if (made == nullptr)
        engine::Log::Error("FirstScene: the template \"" + std::string(address) + "\" could not be made; " +
                           std::string(without));
    return made;
}

// The loading view from its template (drawn over everything while the game loads); a bare
// object when the template cannot be made, so the start-up goes on all the same.
engine::GameObject* MakeLoadingView()
{
    engine::GameObject* loading = FromTemplate(FirstScene::LoadingObject, "the loading bar is not shown");
    if (loading == nullptr) return engine::GameObject::Create(std::string(FirstScene::LoadingObject));
    loading->SetName(std::string(FirstScene::LoadingObject));
    return loading;
}

// The hub's view from its template; it stays hidden (as authored) until the game starts.
engine::GameObject* MakeHub(engine::ContentHandle<engine::TemplateAsset>& keep)
{
    engine::GameObject* hub = FromTemplate(FirstScene::HubTemplate, "the game runs without the hub", &keep);
    if (hub != nullptr) hub->SetActive(false);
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

    engine::GameObject* loading = MakeLoadingView();
    auto* view = loading->AddComponent<LoadProgressView>();
    view->progressbarFg = engine::MakeHandle(Part<engine::Image>(loading, "ProgressBar/Fg"));
    view->loadDes = engine::MakeHandle(Part<MyText>(loading, "LoadDes"));
    view->loadPercent = engine::MakeHandle(Part<MyText>(loading, "LoadPercent"));
    view->retryBtn = engine::MakeHandle(Part<engine::Button>(loading, "RetryBtn"));

    engine::GameObject* startObject = engine::GameObject::Create("AppStart");
    auto* start = startObject->AddComponent<AppStart>();
    start->GameEntry = engine::MakeHandle(entry);
    start->GlobalTip = engine::MakeHandle(globalTip);
    start->TipCanvasObj = engine::MakeHandle(tipCanvas);
    if (engine::GameObject* hub = MakeHub(start->MainPanelTemplate))
        start->MainPanel = engine::MakeHandle(hub);
    for (int i = 0; i < TipCount; ++i)
    {
        const std::string name = "Tip" + std::to_string(i + 1);
        engine::Transform* tip = loading->GetTransform()->Find(name);
        start->Tips.push_back(
            engine::MakeHandle(tip != nullptr ? tip->GetGameObject() : Child(loading, name)));
    }

    engine::GameObject::Create("Bootstrap")->AddComponent<Bootstrap>();
}

bool FirstScene::Load(std::optional<std::uint32_t> seed)
{
    app::GameStart::RegisterGameTypes();
    // Loading into play runs a step a frame; the frames run back to back until the play state.
    engine::Application::SetLoading(true);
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

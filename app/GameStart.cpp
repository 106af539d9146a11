#include "GameStart.h"

#include "StartScreenPanel.h"
#include "StartScreenState.h"

#include "core/world/GameEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "liveops/LiveOpsComponentTypes.h"
#include "platform/PlatformComponentTypes.h"
#include "screens/ScreensComponentTypes.h"
#include "startup/scene/SceneMgr.h"
#include "ui/startup/GameWorldStart.h"
#include "ui/startup/UIComponentTypes.h"

#include <string>

namespace app
{
namespace
{

void BuildFirstScene()
{
    engine::GameObject* host = engine::GameObject::Create(std::string(GameStart::EntryObject));
    engine::GameObject::DontDestroyOnLoad(host);
    host->AddComponent<LumoFrameWork::GameEntry>();
}

} // namespace

void GameStart::LoadFirstScene(std::optional<std::uint32_t> seed)
{
    UIComponentTypes::Register();
    PlatformComponentTypes::Register();
    ScreensComponentTypes::Register();
    LiveOpsComponentTypes::Register();
    StartScreenView::Register();
    LumoFrameWork::GameEntry::SetStartUp(LumoFrameWork::GameWorldStart::Compose<StartScreenState>());

    const std::string scene(FirstScene);
    SceneMgr::SetBuildScenes({scene});
    engine::SceneManager::RegisterScene(scene, &BuildFirstScene);
    if (!engine::SceneManager::LoadScene(scene))
    {
        engine::Log::Error("GameStart: the first scene \"" + scene + "\" could not be loaded");
        return;
    }
    if (seed)
        engine::Random::Seed(*seed);
}

} // namespace app

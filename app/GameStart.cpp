#include "GameStart.h"

#include "StartScreenPanel.h"
#include "StartScreenState.h"

#include "battle/dungeonpanels/DungeonPanelTypes.h"
#include "battle/dungeons/DungeonKinds.h"
#include "battle/entities/monsters/MonsterEntityKinds.h"
#include "battle/scene/SceneComponentTypes.h"
#include "battle/skills/FightSkillTypes.h"
#include "battle/skills/hero/HeroSkillTypes.h"
#include "battle/views/BattleViewTypes.h"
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

void GameStart::RegisterGameTypes()
{
    UIComponentTypes::Register();
    BattleViewTypes::Register();
    SceneComponentTypes::Register();
    DungeonPanelTypes::Register();
    FightSkillTypes::Register();
    // Before the hero's slots are filled: the exclusive slot makes its fighter by class name.
    HeroSkillTypes::Register();
    // Before the player record loads: its saved dungeons are made by these class names.
    DungeonKinds::Register();
    MonsterEntityKinds::Register();
    PlatformComponentTypes::Register();
    ScreensComponentTypes::Register();
    LiveOpsComponentTypes::Register();
}

void GameStart::LoadFirstScene(std::optional<std::uint32_t> seed)
{
    RegisterGameTypes();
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

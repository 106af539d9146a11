#include "GameStart.h"

#include "battle/dungeonpanels/DungeonPanelTypes.h"
#include "battle/dungeons/DungeonKinds.h"
#include "battle/entities/monsters/MonsterEntityKinds.h"
#include "battle/scene/SceneComponentTypes.h"
#include "battle/skills/FightSkillTypes.h"
#include "battle/skills/hero/HeroSkillTypes.h"
#include "battle/views/BattleViewTypes.h"
#include "hub/HubComponentTypes.h"
#include "liveops/LiveOpsComponentTypes.h"
#include "mining/MiningComponentTypes.h"
#include "platform/PlatformComponentTypes.h"
#include "screens/ScreensComponentTypes.h"
#include "ui/startup/UIComponentTypes.h"

#include "engine/audio/AudioContent.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/render/RenderContent.h"
#include "engine/render/SkeletonContent.h"
#include "engine/ui/UIContent.h"

namespace app
{

void GameStart::RegisterContentTypes()
{
    engine::UIContent::Register();
    engine::RenderContent::Register();
    engine::SkeletonContent::Register();
    engine::AudioContent::Register();
    engine::PhysicsContent::Register();
}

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
    HubComponentTypes::Register();
    MiningComponentTypes::Register();
}

} // namespace app

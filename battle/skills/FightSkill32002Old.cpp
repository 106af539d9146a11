/*
 * Sets up a volley of five views and leaves its whole run to FightSkillBase::Execute, changing
 * only the start point.
 */
#include "battle/skills/FightSkill32002Old.h"

#include "battle/entities/AtkAction.h"
#include "battle/entities/RoleEntity.h"
#include "core/helpers/ToolsRandom.h"
#include "ui/paths/ProjectilePathBomb.h"

void FightSkill32002Old::SetViewData()
{
    // Set before CreateAtkActions, which takes it as the number of motions. The last view follows
    // the first by 4 * 0.6 = 2.4 s.
    viewCount = 5;
    viewInternalTime = 0.6f;
    CreateAtkActions(viewCount,
                     []
                     {
                         auto path = std::make_unique<ProjectilePathBomb>();
                         // Gives 0.4 to 0.8.
                         path->heightAddMax = 0.5f + Tools::RandomFloat(-0.1f, 0.3f, false);
                         auto action = std::make_unique<AtkAction>(std::move(path));
                         action->UnitTime = 0.12f;
                         return action;
                     });
}

void FightSkill32002Old::Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity,
                                 HurtCallBack hurtCbk, engine::Action<> finish)
{
    const engine::Vector2 from = Hero() != nullptr ? ViewPos(Hero()).XY() : pos;
    FightSkillBase::Execute(info, from, targetEntity, std::move(hurtCbk), std::move(finish));
}

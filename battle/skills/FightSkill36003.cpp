/*
 * Gives ExecuteStrike the hero's own position, so no monster is needed to place the effect, and a
 * step that records each monster on the stage.
 */
#include "battle/skills/FightSkill36003.h"

#include "battle/entities/RoleEntity.h"
#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/stage/PlayStage.h"

void FightSkill36003::Execute(FightInfo* info, engine::Vector2 /*pos*/, GameEntity* /*targetEntity*/,
                              HurtCallBack hurtCbk, engine::Action<> /*finish*/)
{
    ExecuteStrike(info, std::move(hurtCbk),
                  {[this] { return ViewPos(Hero()); },
                   [this](SkillAtkView*)
                   {
                       // Without a stage this cast adds no targets, and the earlier ones stay.
                       if (_playStage == nullptr) return;
                       for (MonsterEntity* monster : _playStage->CurMonsters())
                           AddSkillTargets(monster);
                   },
                   false, false});
}

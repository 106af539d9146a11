/*
 * Gives ExecuteStrike a place beside a random monster and a step that records the monsters on
 * screen.
 */
#include "battle/skills/FightSkill34003.h"

#include "battle/entities/monsters/MonsterEntity.h"

void FightSkill34003::Execute(FightInfo* info, engine::Vector2 /*pos*/, GameEntity* /*targetEntity*/,
                              HurtCallBack hurtCbk, engine::Action<> /*finish*/)
{
    ExecuteStrike(info, std::move(hurtCbk),
                  {[this] { return BesideRandomMonster(); },
                   [this](SkillAtkView*)
                   {
                       // Monsters that come on screen after this step are not added by this cast.
                       for (MonsterEntity* monster : GetInScreenRangeMonsters())
                           AddSkillTargets(monster);
                   },
                   true, true});
}

/*
 * Gives ExecuteStrike a place beside a random monster and a step that records the whole stage,
 * with no screen or range test.
 */
#include "battle/skills/FightSkill35003.h"

#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/stage/PlayStage.h"

void FightSkill35003::Execute(FightInfo* info, engine::Vector2 /*pos*/, GameEntity* /*targetEntity*/,
                              HurtCallBack hurtCbk, engine::Action<> /*finish*/)
{
    ExecuteStrike(info, std::move(hurtCbk),
                  {[this] { return BesideRandomMonster(); },
                   [this](SkillAtkView*)
                   {
                       // Without a stage nothing is added, and targets kept from earlier casts
                       // stay.
                       if (_playStage == nullptr) return;
                       for (MonsterEntity* monster : _playStage->CurMonsters())
                           AddSkillTargets(monster);
                   },
                   true, false});
}

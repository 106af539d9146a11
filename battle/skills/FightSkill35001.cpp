/*
 * Gives ExecuteStrike a place beside a random monster and a step that records the monsters near
 * the view.
 */
#include "battle/skills/FightSkill35001.h"

#include "battle/views/SkillAtkView.h"

void FightSkill35001::Execute(FightInfo* info, engine::Vector2 /*pos*/, GameEntity* /*targetEntity*/,
                              HurtCallBack hurtCbk, engine::Action<> /*finish*/)
{
    // The range is read once per cast and copied into the step below.
    const float range = HitRange(info);
    ExecuteStrike(info, std::move(hurtCbk),
                  {[this] { return BesideRandomMonster(); },
                   [this, range](SkillAtkView* view)
                   {
                       for (GameEntity* entity : GetInDisEntity(view, range))
                           AddSkillTargets(entity);
                   },
                   true, false});
}

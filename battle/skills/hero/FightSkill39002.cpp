/*
 * Supplies an area skill with its place ahead of the hero and adds the monsters near its view as
 * targets.
 */
#include "battle/skills/hero/FightSkill39002.h"

#include "battle/views/SkillAtkView.h"

engine::Vector3 FightSkill39002::GetPosOffsetFromHero()
{
    return {3.5f, 0.34f, 0.0f};
}

void FightSkill39002::SetTargets(FightInfo* info, SkillAtkView* skillAtkView)
{
    for (GameEntity* entity : GetInDisEntity(skillAtkView, HitRange(info)))
        AddSkillTargets(entity);
}

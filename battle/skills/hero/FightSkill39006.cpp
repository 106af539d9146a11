/*
 * Places an area effect on a target the skill already holds and adds the monsters near the view to
 * its targets.
 */
#include "battle/skills/hero/FightSkill39006.h"

#include "battle/views/SkillAtkView.h"

#include "battle/entities/GameEntity.h"

engine::Vector3 FightSkill39006::GetPosOffsetFromHero()
{
    return {0.0f, 0.0f, 0.0f};
}

void FightSkill39006::SetTargets(FightInfo* info, SkillAtkView* skillAtkView)
{
    for (GameEntity* entity : GetInDisEntity(skillAtkView, HitRange(info)))
        AddSkillTargets(entity);
}

engine::Vector3 FightSkill39006::GetEfViewPos()
{
    // Entries are tried in list order, and dead, missing or viewless ones are skipped.
    for (const EntityRef<GameEntity>& ref : skillTargets)
    {
        GameEntity* entity = ref.Get();
        if (IsAlive(entity) && entity->View() != nullptr) return ViewPos(entity);
    }
    return {0.0f, 0.0f, 0.0f};
}

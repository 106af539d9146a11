/*
 * Draws the x offset that FightSkillAOE adds to the hero's position.
 */
#include "battle/skills/FightSkill36002.h"

#include "core/helpers/ToolsRandom.h"

engine::Vector3 FightSkill36002::GetPosOffsetFromHero()
{
    return {Tools::RandomFloat(3.0f, 4.0f, false), 0.0f, 0.0f};
}

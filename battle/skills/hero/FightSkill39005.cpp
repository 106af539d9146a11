/*
 * Sets the start offset and volley numbers of this variant.
 */
#include "battle/skills/hero/FightSkill39005.h"

engine::Vector3 FightSkill39005::GetPosOffsetFromHero()
{
    return {0.0f, 0.35f, 0.0f};
}

void FightSkill39005::SetViewData()
{
    SetVolley(7, 0.1f, 14, 1.0f, 0.0f, 0.075f);
}

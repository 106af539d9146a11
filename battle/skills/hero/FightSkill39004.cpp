/*
 * Sets the start offset and volley numbers of this variant.
 */
#include "battle/skills/hero/FightSkill39004.h"

engine::Vector3 FightSkill39004::GetPosOffsetFromHero()
{
    return {0.0f, 0.5f, 0.0f};
}

void FightSkill39004::SetViewData()
{
    SetVolley(6, 0.13f, 12, 1.0f, 0.0f, 0.08f);
}

/*
 * Sets the count and spacing of the strikes, then calls InitViews.
 */
#include "battle/skills/FightSkill36001.h"

void FightSkill36001::SetViewData()
{
    viewCount = 7;
    viewInternalTime = 0.5f;
    InitViews();
}

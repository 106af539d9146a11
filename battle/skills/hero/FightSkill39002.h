#pragma once

#include "battle/skills/FightSkillAOE.h"

// An area effect 3.5 ahead of the hero, scrolling with the road: each "hit" hurts the in-screen
// monsters within the row's HitRealRange in x of the view, kept across casts.
class FightSkill39002 : public FightSkillAOE
{
public:
    engine::Vector3 GetPosOffsetFromHero() override;
    // Measured from where the pool delivered the view (it is placed afterwards).
    void SetTargets(FightInfo* info, SkillAtkView* skillAtkView) override;
};

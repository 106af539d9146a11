#pragma once

#include "battle/skills/FightSkillAOE.h"

// An area effect on the first living target the skill holds (the hero's target or the oldest
// survivor of earlier casts): each "hit" hurts the in-screen monsters within the row's
// HitRealRange in x of the view, kept across casts.
class FightSkill39006 : public FightSkillAOE
{
public:
    engine::Vector3 GetPosOffsetFromHero() override;
    // As 39002: measured from where the pool delivered the view.
    void SetTargets(FightInfo* info, SkillAtkView* skillAtkView) override;
    // The position of the first entry of skillTargets that exists and is alive; (0, 0, 0)
    // without one.
    engine::Vector3 GetEfViewPos() override;
};

#pragma once

#include "battle/skills/FightSkillAOE.h"

// A black hole 3 to 4 ahead of the hero on the road; each "hit" hurts every monster on the
// stage (kept across casts while they live).
class FightSkill36002 : public FightSkillAOE
{
public:
    // Drawn anew at each call.
    engine::Vector3 GetPosOffsetFromHero() override;
};

#pragma once

#include "battle/skills/hero/FightSkill39001.h"

// The volley of 39001 with its own numbers: 6 views 0.13 s apart from above the hero; 12 arcs 1 high, 0.08 s
// per unit.
class FightSkill39004 : public FightSkill39001
{
public:
    engine::Vector3 GetPosOffsetFromHero() override;
    void SetViewData() override;
};

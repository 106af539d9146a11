#pragma once

#include "battle/skills/hero/FightSkill39001.h"

// The volley of 39001 with its own numbers: 7 views 0.1 s apart from just above the hero; 14 arcs 1 high,
// 0.075 s per unit.
class FightSkill39005 : public FightSkill39001
{
public:
    engine::Vector3 GetPosOffsetFromHero() override;
    void SetViewData() override;
};

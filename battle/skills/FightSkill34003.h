#pragma once

#include "battle/skills/FightSkillBase.h"

// A nova beside a random on-screen monster that grows in over 0.5 s; each "hit" hurts every
// monster that was on screen when it was placed (kept across casts while they live).
class FightSkill34003 : public FightSkillBase
{
public:
    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    void SetViewData() override {}
};

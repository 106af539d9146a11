#pragma once

#include "battle/skills/FightSkillBase.h"

// A blast beside a random on-screen monster; each "hit" hurts the alive on-screen monsters within
// HitRealRange in x of it (kept across casts while they live).
class FightSkill35001 : public FightSkillBase
{
public:
    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    void SetViewData() override {}
};

#pragma once

#include "battle/skills/FightSkillBase.h"

// A strike beside a random on-screen monster; each "hit" hurts the alive on-screen monsters
// within HitRealRange in x of it, and every monster added by earlier casts that still lives.
class FightSkill32002 : public FightSkillBase
{
public:
    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    void SetViewData() override {}
};

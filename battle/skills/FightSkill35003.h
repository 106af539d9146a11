#pragma once

#include "battle/skills/FightSkillBase.h"

// A quake beside a random on-screen monster; each "hit" hurts every monster on the stage, on
// screen or not (kept across casts while they live).
class FightSkill35003 : public FightSkillBase
{
public:
    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    void SetViewData() override {}
};

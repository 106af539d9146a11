#pragma once

#include "battle/skills/FightSkillBase.h"

// A judgement on the hero's place; each "hit" hurts every monster on the stage (kept across
// casts while they live).
class FightSkill36003 : public FightSkillBase
{
public:
    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    void SetViewData() override {}
};

#pragma once

#include "battle/skills/FightSkillBase.h"

// One large strike at the middle on-screen monster (half a unit behind it while it walks); each
// "hit" hurts every monster that was on screen when the strike was placed.
class FightSkill31003 : public FightSkillBase
{
public:
    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    void SetViewData() override {}
};

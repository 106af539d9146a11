#pragma once

#include "battle/skills/FightSkillBase.h"

// A strike 3 above one random on-screen monster (and a unit behind it while it walks); each
// "hit" hurts that monster. finish comes at the end of the animation.
class FightSkill33001 : public FightSkillBase
{
public:
    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    void SetViewData() override {}

    float hightMoreTarget = 3.0f;
};

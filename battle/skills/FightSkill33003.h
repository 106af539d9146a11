#pragma once

#include "battle/skills/FightSkillBase.h"

// Eight shots, 0.1 s apart, from behind the hero, each straight at a random on-screen monster
// that its arrival hurts.
class FightSkill33003 : public FightSkillBase
{
public:
    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    void SetViewData() override;
};

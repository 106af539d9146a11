#pragma once

#include "battle/skills/FightSkillBase.h"

// The older volley form of 32002: five views 0.6 s apart from the hero's place, each on its own
// arc at the target, every arrival hurting the cast's target. No skill id names it, so it is not
// registered and no slot makes it.
class FightSkill32002Old : public FightSkillBase
{
public:
    // The timed volley from the hero's place (pos without a hero).
    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    void SetViewData() override;
};

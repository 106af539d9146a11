#pragma once

#include "battle/skills/FightSkillBase.h"

// Four meteors, 0.8 s apart, fall straight down at random places on the road; each landing hurts
// the alive on-screen monsters within 1.5 in x and leaves a hit view.
class FightSkill34001 : public FightSkillBase
{
public:
    static constexpr float LandReach = 1.5f;

    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    void SetViewData() override;

protected:
    std::int32_t curViewIndex = 0;
};

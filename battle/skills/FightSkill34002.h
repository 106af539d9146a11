#pragma once

#include "battle/skills/FightSkill33002.h"

// A bomber over the road ahead drops four bombs, 0.5 s apart, alternately right and left below
// it; each landing hurts the alive on-screen monsters within 2 in x and leaves a hit view. The
// bomber goes at the fifth tick.
class FightSkill34002 : public FightSkill33002
{
public:
    static constexpr float LandReach = 2.0f;

    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    // Four arcs that only rise and fall; bornPos1 from the stage's layout.
    void SetViewData() override;
    // 33002's step, then the bomb tick is cancelled.
    void DeSpawnPreSkillAtkView() override;

    engine::Vector2 bornPos1;
    float groundYoffset = 3.0f;

private:
    void OnBombSpawn(FightInfo* info, const HurtCallBack& castHurtCbk, SkillAtkView* view);

    std::int32_t curViewIndex = 0;
};

#pragma once

#include "battle/skills/FightSkillBase.h"

// A skill of one area effect: one effect view placed by GetEfViewPos (on the road), whose
// "Effect" animation hurts skillTargets at each "hit" event. skillTargets is not emptied between
// casts.
class FightSkillAOE : public FightSkillBase
{
public:
    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    void SetViewData() override {}
    bool IsSetMapParent() override { return true; }

    // Called at each hit, before the hurt.
    virtual void AOEStartHit(FightInfo* info, SkillAtkView* skillAtkView);
    // The hero view's position plus GetPosOffsetFromHero().
    virtual engine::Vector3 GetEfViewPos();

private:
    void OnEffectSpawn(FightInfo* info, const HurtCallBack& hurtCbk, SkillAtkView* view);
};

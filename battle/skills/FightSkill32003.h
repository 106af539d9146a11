#pragma once

#include "battle/skills/FightSkillBase.h"

// Strikes from above, 1 s apart, each on a freshly picked random on-screen monster; each "hit"
// hurts the alive on-screen monsters within HitRealRange in x of the strike. finish is reported
// when the last counted strike's animation completes.
class FightSkill32003 : public FightSkillBase
{
public:
    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    void SetViewData() override;
    // A random on-screen monster becomes target and curTargetPos its place; without one the
    // previous target stays.
    GameEntity* GetNowTarget() override;

    // One motion per view.
    virtual void InitViews();

    engine::Vector3 curTargetPos;

private:
    struct Cast
    {
        std::int32_t viewIndex = 0;
        HurtCallBack hurtCbk;
        engine::Action<> finish;
    };
    void OnStrikeSpawn(FightInfo* info, const std::shared_ptr<Cast>& cast, SkillAtkView* view);
};
